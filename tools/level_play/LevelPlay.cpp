/*
 * Plays one level without a window and prints one line about how it went. run() sets up the seed,
 * a manual clock, the save store and the catalogue, then has play() build the stage, the game and
 * the bot, and finally takes everything down again. Time passes only in frame(), which advances
 * the clock by a fixed step, lets the runtime and the game catch up, and then gives the game its
 * input. The runtime services are global to the process, so the order of setup and teardown in
 * run() matters. The state of the run is shared through the session.
 */
#include "LevelPlay.hpp"

#include "BuiltInContent.hpp"
#include "DocumentFile.hpp"
#include "LevelBot.hpp"
#include "assets/HFAssets.hpp"
#include "assets/HFCutsceneAssets.hpp"
#include "assets/HFMatch3Assets.hpp"
#include "assets/HFStoryAssets.hpp"
#include "core/cutscene/Cutscene.hpp"
#include "core/resource/ByteArray.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourcePlatform.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "gameoptions/HFMatch3LevelDef.hpp"
#include "games/HFMatch3Game.hpp"
#include "games/HFMatch3GameFactory.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/audio/AudioDevice.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/ReleaseQueue.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/render/OffscreenRenderer.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "runtime/tween/TweenSystem.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace levelplay {

namespace {

namespace fs = std::filesystem;
using modules::match3::Match3Game;
using modules::match3::Match3LevelResource;

// Marks where a level id begins in a file's path.
constexpr std::string_view LEVEL_FOLDER = "levels/match3/";
constexpr std::string_view LEVEL_EXTENSION = ".match3level";
constexpr std::string_view APPLICATION_ID = "KTFreeAND";
constexpr std::string_view RECORDS_PATH = "Autotune/Match3Game";
constexpr std::string_view RECORDS_KEY = "records";

// The game's whole catalogue: its pictures, sounds, scenes, stories and built-in levels.
void registerCatalogue() {
    assets::HFAssets::registerAll();
    assets::HFStoryAssets::registerAll();
    assets::HFMatch3Assets::registerAll();
    assets::HFCutsceneAssets::registerAll();
}

// Counts zero when the store has no array there, as with an empty store.
std::size_t storedRecords() {
    const auto records = core::storage::SaveGame::getData(RECORDS_PATH, std::string(RECORDS_KEY));
    return records.is_array() ? records.size() : 0;
}

} // namespace

// Lives from the start of run() until its teardown. The renderer exists only when screenshots are
// asked for, the result holds the first game-over event, and nextMoveAt stays unset until the game
// first reaches its playing state.
struct LevelPlay::Session {
    std::shared_ptr<runtime::time::ManualClock> clock = std::make_shared<runtime::time::ManualClock>();
    runtime::display::StagePtr stage;
    std::unique_ptr<runtime::app::StageInput> input;
    std::unique_ptr<runtime::render::OffscreenRenderer> renderer;
    std::shared_ptr<Match3Game> game;
    std::unique_ptr<LevelBot> bot;
    std::optional<std::string> result;
    std::int64_t frames = 0;
    int moves = 0;
    std::optional<double> nextMoveAt;
    bool screenshotFailed = false;
};

LevelPlay::LevelPlay(LevelPlayOptions options)
    : _options(std::move(options)) {}

// Defined here because destroying the session needs its complete type.
LevelPlay::~LevelPlay() = default;

// Below the level folder, the id keeps its subfolders: "x/levels/match3/a/b.match3level" gives
// "a/b". Elsewhere only the file name without its last extension counts, so "x/b.json" gives "b".
// The last occurrence of the folder decides if the path has several.
std::string LevelPlay::levelIdOfFile(const std::string& path) {
    if (const std::size_t at = path.rfind(LEVEL_FOLDER); at != std::string::npos) {
        std::string below = path.substr(at + LEVEL_FOLDER.size());
        if (below.ends_with(LEVEL_EXTENSION)) {
            below.resize(below.size() - LEVEL_EXTENSION.size());
        }
        return below;
    }
    return fs::path(path).stem().string();
}

// Gives the id to play, or nothing with the error filled in. A level file takes precedence over a
// level id.
std::optional<std::string> LevelPlay::levelToPlay(std::string& error) const {
    if (_options.levelFile.empty()) {
        if (!Match3LevelResource::isRegistered(_options.levelId)) {
            error = "no level is registered as \"" + _options.levelId + "\"";
            return std::nullopt;
        }
        return _options.levelId;
    }
    std::string reason;
    const std::optional<std::string> text = scenetools::DocumentFile::read(_options.levelFile, reason);
    // Parsing is skipped when reading failed, so the reason still tells of the read.
    const std::optional<nlohmann::ordered_json> document =
        text ? scenetools::DocumentFile::parse(*text, reason) : std::nullopt;
    if (!document || !document->is_object()) {
        error = _options.levelFile + ": " + (document ? "the document is not an object" : reason);
        return std::nullopt;
    }
    const std::string id = levelIdOfFile(_options.levelFile);
    // The parse above only checks the document; the resource gets the file's bytes as they were
    // read. The loader holds its own copy of them, so the file is not read again.
    Match3LevelResource::register_(
        id,
        core::resource::ResourceClass(
            "file " + _options.levelFile,
            [bytes = *text] {
                const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
                return core::resource::ResourceObject(
                    std::make_shared<const core::resource::ByteArray>(begin, begin + bytes.size()));
            }),
        std::string(core::resource::Resource::NO_OVERRIDE_URL));
    return id;
}

int LevelPlay::run() {
    // The seed is fixed before anything can draw a number, so that the same seed starts the same
    // sequence each time.
    runtime::random::Random::fixSeed(_options.seed.value_or(DEFAULT_SEED));
    _session = std::make_unique<Session>();
    runtime::time::Clock::setCurrent(_session->clock);

    // Without a save folder of its own the run starts from an empty store, and leaves nothing behind.
    std::optional<fs::path> scratch;
    fs::path saves = _options.saveDir;
    if (saves.empty()) {
        // The process id separates processes and the serial separates runs within one: process
        // 4711 uses "level_play-4711-1", then "level_play-4711-2". A leftover folder of that name
        // is removed first, since process ids come round again.
        static int serial = 0;
        scratch = fs::temp_directory_path() /
                  ("level_play-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::remove_all(*scratch);
        saves = *scratch;
    }
    std::error_code created;
    fs::create_directories(saves, created);
    // The store is initialized after the data directory is set, so that it works in this run's
    // folder.
    runtime::platform::Directories::setDataDirectory(saves);
    core::storage::SaveGame::initialize(std::string(APPLICATION_ID),
                                        core::utils::VersionUtils::versionNumber());

    // The catalogue comes before levelToPlay(), which looks up a level id among the registered
    // levels. A level file is registered after the built-in levels.
    registerCatalogue();
    std::string error;
    const std::optional<std::string> levelId = levelToPlay(error);
    // Stands unless a level is found and play() gives a status of its own.
    int status = BAD_INPUT;
    if (!levelId) {
        std::fprintf(stderr, "level_play: %s\n", error.c_str());
    } else {
        // Whatever is still loading is finished before the game is built, including a level
        // registered from a file.
        scenetools::BuiltInContent::finishLoading();
        status = play(*levelId);
    }

    // The session goes first, while the services its objects use are still up. The queue is then
    // drained, and the tweens and timeouts left over are dropped so that they cannot run into a
    // later run in this process.
    _session.reset();
    runtime::memory::ReleaseQueue::drain();
    runtime::tween::TweenSystem::stopAll();
    runtime::time::Timeouts::clearAll();
    // The store is shut down before its directory is unset and the scratch folder deleted.
    core::storage::SaveGame::shutdown();
    runtime::platform::Directories::setDataDirectory({});
    if (scratch) {
        // With an error code the removal does not throw, so a folder that cannot be deleted leaves
        // the status as it is.
        std::error_code ignored;
        fs::remove_all(*scratch, ignored);
    }
    runtime::time::Clock::setCurrent(nullptr);
    return status;
}

// Returns OK for a win, a loss or an abort alike, as the printed line tells them apart. Only a
// failed screenshot gives CANT_WRITE, and then no line is printed.
int LevelPlay::play(const std::string& levelId) {
    Session& session = *_session;
    session.stage = std::make_shared<runtime::display::Stage>(_options.width, _options.height);
    session.input = std::make_unique<runtime::app::StageInput>(*session.stage);
    if (_options.screenshotEvery > 0) {
        session.renderer = std::make_unique<runtime::render::OffscreenRenderer>();
    }
    // The option must name a strategy that strategyNamed() knows, since the result is dereferenced
    // directly.
    session.bot = std::make_unique<LevelBot>(*LevelBot::strategyNamed(_options.bot));
    // Compared with the count after the game, this tells whether the play added a record.
    const std::size_t recordsBefore = storedRecords();

    // The level's mode picks the game class, as in the level view.
    auto levelDef = runtime::memory::create<gameoptions::HFMatch3LevelDef>(levelId);
    const std::string mode = levelDef->mode();
    const std::shared_ptr<games::HFMatch3Game> game = games::HFMatch3GameFactory::newGame(levelDef);
    // Copied before play starts, so the printed goal is the one the game began with.
    const games::HFMatch3AdaptiveGoal::Goal goal = game->adaptiveGoal().goal();
    session.game = game;
    for (const std::string_view type :
         {Match3Game::GAME_OVER_WIN, Match3Game::GAME_OVER_LOSE, Match3Game::GAME_OVER_ABORT}) {
        // The first game-over event decides the result; later ones are ignored. The listener
        // refers to the session, which outlives the play.
        session.game->addEventListener(type, [&session](runtime::events::Event& event) {
            if (!session.result) {
                session.result = std::string(event.type());
            }
        });
    }
    session.stage->addChild(session.game);
    session.game->resize(_options.width, _options.height);
    session.game->reposition(0, 0);

    const double start = session.clock->millisecondsSinceStart();
    // Ends on a result, on the frame limit or on a screenshot that could not be written.
    while (!session.result && session.frames < _options.maxFrames && !session.screenshotFailed) {
        frame();
    }
    // The abort may need some frames to report its event, so a limited number of further ones is
    // played. They count as frames too: a limit of 100 and 5 more frames are reported as 105.
    if (!session.result && !session.screenshotFailed) {
        session.game->setGameOver(std::string(Match3Game::GAME_OVER_ABORT));
        for (std::int64_t extra = 0; !session.result && extra < ABORT_FRAMES && !session.screenshotFailed;
             ++extra) {
            frame();
        }
    }
    // Time and score are taken before the game is shut down and let go.
    const double elapsed = session.clock->millisecondsSinceStart() - start;
    const int score = session.game->score();
    session.game->shutdown();
    session.game.reset();
    runtime::memory::ReleaseQueue::drain();
    if (session.screenshotFailed) {
        return CANT_WRITE;
    }

    nlohmann::ordered_json line;
    line["level"] = levelId;
    line["mode"] = mode;
    // Counts as an abort even if no event came within the extra frames.
    line["result"] = session.result.value_or(std::string(Match3Game::GAME_OVER_ABORT));
    line["score"] = score;
    line["moves"] = session.moves;
    line["elapsedMs"] = std::llround(elapsed);
    line["frames"] = session.frames;
    line["bot"] = _options.bot;
    line["seed"] = _options.seed.value_or(DEFAULT_SEED);
    line["goal"] = {{"difficulty", goal.difficulty},
                    {"amount", goal.amount},
                    {"meterAmount", goal.meterAmount},
                    {"rateRaw", goal.rateRaw}};
    // The last record is used only if the list has grown: 4 before and 5 after gives the fifth.
    // Otherwise the field is null, so that a record of an earlier play is not taken for this
    // one's.
    const auto records = core::storage::SaveGame::getData(RECORDS_PATH, std::string(RECORDS_KEY));
    line["record"] =
        records.is_array() && records.size() > recordsBefore ? records.back() : nlohmann::ordered_json();
    if (_options.json) {
        std::printf("%s\n", line.dump().c_str());
    } else {
        std::printf("%s: %s with %d points after %d moves, %lld ms of play in %lld frames\n", levelId.c_str(),
                    line["result"].get<std::string>().c_str(), score, session.moves,
                    static_cast<long long>(std::llround(elapsed)), static_cast<long long>(session.frames));
    }
    return OK;
}

// One step of play. The clock moves first, so that the timeouts, the tweens and the game all see
// the new time. Input comes after the game's own handler and acts on the state this frame has
// reached.
void LevelPlay::frame() {
    Session& session = *_session;
    session.clock->advance(FRAME_MS);
    core::resource::ResourcePlatform::current()->deliverEvents();
    runtime::audio::AudioDevice::current().pollEvents();
    runtime::time::Timeouts::tick();
    runtime::tween::TweenSystem::tick();
    session.game->enterFrameHandler();
    ++session.frames;
    // Once the game is over it gets no more taps or moves, even while frames are still played.
    if (!session.result) {
        tapWaitingScenes();
        moveWhenDue();
    }
    runtime::memory::ReleaseQueue::drain();
    // Frames are counted from 1, so an interval of 10 captures frames 10, 20 and so on. Without
    // screenshots the renderer is null, which also keeps an interval of zero out of the division.
    if (session.renderer && session.frames % _options.screenshotEvery == 0) {
        session.screenshotFailed = !writeScreenshot();
    }
}

// Keeps the game from standing still at a scene that waits for a click, which the bot's moves
// would not answer.
void LevelPlay::tapWaitingScenes() {
    Session& session = *_session;
    for (const auto& overlay : {session.game->overlay(), session.game->overlayPassive()}) {
        // The cast gives null both for an absent overlay and for one that is not a scene.
        const auto* scene = dynamic_cast<const core::cutscene::Cutscene*>(overlay.get());
        if (scene == nullptr || !scene->isPauseCause(core::cutscene::Cutscene::PAUSE_CLICK)) {
            continue;
        }
        // While an element is still animating the scene is left alone; the next frame looks again.
        const bool typing = std::any_of(scene->elements().begin(), scene->elements().end(),
                                        [](const auto& entry) { return entry.element->isAnimating(); });
        if (!typing) {
            const double x = _options.width / 2.0;
            const double y = _options.height / 2.0;
            session.input->pointerDown(x, y);
            session.input->pointerUp(x, y);
            // At most one tap a frame, as the tap may already have changed what is shown.
            return;
        }
    }
}

// Makes a move once the thinking time is over and the board is at rest. The bot tries its swaps on
// the live board and aims at the cells' current positions, so nothing may be moving or waiting to
// be cleared.
void LevelPlay::moveWhenDue() {
    Session& session = *_session;
    Match3Game& game = *session.game;
    if (game.currentState() != Match3Game::STATE_GAME) {
        return;
    }
    const double now = session.clock->millisecondsSinceStart();
    // The first move waits too: if play begins at 2000 ms with 500 ms to think, it comes no
    // earlier than 2500 ms.
    if (!session.nextMoveAt) {
        session.nextMoveAt = now + _options.thinkMs;
    }
    const auto& board = game.gameBoard();
    if (now < *session.nextMoveAt || !game.playerInputAllowed() || game.swapInFlight() || !board ||
        board->piecesMoving() || board->cellsMoving() || game.tokensMatched()) {
        return;
    }
    // If no swap makes a streak, the due time stays in the past and the bot looks again on the
    // next frame.
    if (const std::optional<LevelBot::Move> move = session.bot->chooseMove(game)) {
        LevelBot::play(*move, game, *session.input);
        // Counts the drags made, without asking whether the game accepted the swap.
        ++session.moves;
        session.nextMoveAt = now + _options.thinkMs;
    }
}

// A failure is reported here with its reason; the false it returns ends the play.
bool LevelPlay::writeScreenshot() {
    Session& session = *_session;
    session.renderer->render(*session.stage);
    // The frame number is not padded: prefix "shot" at frame 120 gives "shot-120.png".
    const std::string path = _options.outputPrefix + "-" + std::to_string(session.frames) + ".png";
    if (const std::optional<std::string> failure = session.renderer->writePng(path)) {
        std::fprintf(stderr, "level_play: cannot write %s: %s\n", path.c_str(), failure->c_str());
        return false;
    }
    return true;
}

} // namespace levelplay
