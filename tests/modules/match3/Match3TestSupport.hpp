#pragma once

#include "core/audio/Sound.hpp"
#include "core/display/Image.hpp"
#include "core/display/SpriteTestSupport.hpp"
#include "core/gamegrid/GameGridEvent.hpp"
#include "core/gamegrid/GameGridSignals.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/resource/ResourceObject.hpp"
#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3LevelDef.hpp"
#include "modules/match3/Match3LevelResource.hpp"
#include "modules/match3/Match3Signals.hpp"
#include "modules/match3/Match3Square.hpp"
#include "modules/match3/Match3Token.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/memory/Object.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modules::match3::testing {

// Registers a level document under a new id (levels are process-wide) and answers the id. The text
// is built in, so it loads at once.
inline std::string registerLevel(const std::string& text) {
    static int serial = 0;
    const std::string id = "test/level-" + std::to_string(++serial);
    Match3LevelResource::register_(
        id,
        core::resource::ResourceClass("level text",
                                      [text] {
                                          const auto* begin = reinterpret_cast<const std::byte*>(text.data());
                                          return core::resource::ResourceObject(
                                              std::make_shared<const core::resource::ByteArray>(
                                                  begin, begin + text.size()));
                                      }),
        std::string(core::resource::Resource::NO_OVERRIDE_URL));
    return id;
}

inline Match3LevelDefPtr levelOf(const std::string& text) {
    return runtime::memory::create<Match3LevelDef>(registerLevel(text));
}

// The name of a picture layer, or "" for none.
inline std::string layerName(const core::display::SpritePtr& layer) {
    const auto* image = dynamic_cast<const core::display::Image*>(layer.get());
    return image != nullptr ? image->imageName() : std::string();
}

// When an effect last played: the millisecond clock at its last play, -1 when it never played. Effects
// that nothing registered play silently but still note the time.
inline std::int64_t lastPlayed(const std::string& effect) {
    const auto instances = core::audio::Sound::sfxInstances(effect);
    std::int64_t latest = -1;
    for (const auto& sound : instances) {
        latest = std::max(latest, sound->playTime());
    }
    return latest;
}

// A token of a kind, as the game makes them: its image is its kind's picture, it matches its kind,
// and a token of match type "none" never matches.
class KindToken : public Match3Token {
public:
    std::string kind;
    bool canMatch() override { return matchType() != MATCH_TYPE_NONE && Match3Token::canMatch(); }
    bool isMatch(const Match3Token& other) const override {
        if (matchType() != MATCH_TYPE_SAME) {
            return Match3Token::isMatch(other);
        }
        const auto* same = dynamic_cast<const KindToken*>(&other);
        return same != nullptr && same->kind == kind;
    }
    void showKind(const std::string& name) {
        kind = name;
        setImage(newLayer("match3/tokens/" + name));
    }

protected:
    friend class runtime::memory::Construction;
    KindToken() = default;
};

// A board on a stage under a hand-driven clock that moves on one millisecond before each step, so
// that every effect played by a step is told apart by its time.
class BoardTest : public core::display::testing::ManualTimeTest {
protected:
    void SetUp() override {
        ManualTimeTest::SetUp();
        clock->set(10'000);
        core::audio::Sound::unmute();
    }

    Match3BoardPtr makeBoard(const std::string& boardObject) {
        const auto level = levelOf(R"({"board": )" + boardObject + "}");
        auto board = runtime::memory::create<Match3Board>(level->boardDef());
        stage->addChild(board);
        return board;
    }
    Match3SquarePtr squareAt(const Match3Board& board, int row, int col) const {
        return std::dynamic_pointer_cast<Match3Square>(board.getGridCell(row, col));
    }
    static Match3TokenPtr makeToken() { return runtime::memory::create<Match3Token>(); }
    // A new token in the square.
    Match3TokenPtr placeToken(Match3Board& board, int row, int col) {
        auto token = makeToken();
        board.addPiece(token, board.getGridCell(row, col));
        return token;
    }
    // The next step's time.
    std::int64_t step() {
        clock->advance(1);
        return static_cast<std::int64_t>(clock->millisecondsSinceStart());
    }
    int indexOf(const runtime::display::DisplayObject* object) const { return stage->getChildIndex(object); }

    std::shared_ptr<runtime::display::Stage> stage = std::make_shared<runtime::display::Stage>(800, 600);
};

// The signals a sender sent, by name, in order.
class Match3SignalLog {
public:
    void listen(core::display::Sprite& sender, std::string_view signal) {
        const std::string name(signal);
        sender.subscribe(signal, [this, name](const core::display::Sprite::SignalArgs& args) {
            if (Match3Event* const* event = args.tryGet<Match3Event*>(0)) {
                board = (*event)->board;
                square = (*event)->square;
                token = (*event)->token;
            }
            entries.push_back(name);
        });
    }
    std::vector<std::string> entries;
    // What the last match-3 record named.
    Match3BoardPtr board;
    Match3SquarePtr square;
    Match3TokenPtr token;
};

} // namespace modules::match3::testing
