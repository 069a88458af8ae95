/*
 * Reads a level's settings from its JSON document, filling in a default or an empty value where a
 * member is absent. The board and options definitions are built lazily over parts of that same
 * document and cached, so repeated calls share one object until shutdown clears it. The progress
 * and tuning values are worked out from those accessors, so a subclass that overrides one changes
 * them too.
 */
#include "modules/match3/Match3LevelDef.hpp"

#include "core/cutscene/CutsceneResource.hpp"
#include "modules/match3/Match3Game.hpp"
#include "modules/match3/Match3LevelResource.hpp"

namespace modules::match3 {

// The base is initialized before _id, so the document is looked up by levelId before the string is
// moved from.
Match3LevelDef::Match3LevelDef(std::string levelId)
    : Match3Definition(Match3LevelResource::getMatch3LevelObject(levelId))
    , _id(std::move(levelId)) {}

void Match3LevelDef::shutdown() {
    Match3Definition::shutdown();
    if (_boardDef) {
        _boardDef->shutdown();
        _boardDef.reset();
    }
    if (_optionsDef) {
        _optionsDef->shutdown();
        _optionsDef.reset();
    }
    for (auto& [key, option] : _customOptions) {
        option->shutdown();
    }
    _customOptions.clear();
}

// The game receives shared ownership of this definition, so the definition must itself be held by
// a shared_ptr.
std::shared_ptr<Match3Game> Match3LevelDef::newGame() {
    return runtime::memory::create<Match3Game>(sharedAs<Match3LevelDef>());
}

std::string Match3LevelDef::mode() const {
    return readString("mode").value_or(std::string());
}

std::optional<std::string> Match3LevelDef::backdrop() const {
    auto scene = readString("backdrop");
    return scene && isBackdropAvailable(*scene) ? scene : std::nullopt;
}

bool Match3LevelDef::isBackdropAvailable(const std::string& sceneName) const {
    return core::cutscene::CutsceneResource::isRegisteredCutscene(sceneName);
}

Match3BoardDefPtr Match3LevelDef::boardDef() {
    if (!_boardDef) {
        _boardDef = newBoardDef(memberOf(sharedObject(), "board"));
    }
    return _boardDef;
}

Match3BoardDefPtr Match3LevelDef::newBoardDef(JsonPtr boardObject) {
    return runtime::memory::create<Match3BoardDef>(std::move(boardObject));
}

Match3Definition::JsonPtr Match3LevelDef::optionsBlob() const {
    JsonPtr options = memberOf(sharedObject(), "options");
    // A member of another type, such as an array, also yields the empty object. That pointer is
    // non-null but owns nothing, so emptyObject() has to outlive its users.
    return options && options->is_object() ? options : JsonPtr(std::shared_ptr<const Json>(), &emptyObject());
}

Match3OptionsDefPtr Match3LevelDef::optionsDef() {
    if (!_optionsDef) {
        _optionsDef = runtime::memory::create<Match3OptionsDef>(optionsBlob());
    }
    return _optionsDef;
}

std::string Match3LevelDef::objective() const {
    return readString("objective").value_or(std::string(OBJECTIVE_SCORE));
}

double Match3LevelDef::progressMax() {
    const std::string goal = objective();
    if (goal == OBJECTIVE_SCORE) {
        return objectiveGoal();
    }
    if (goal == OBJECTIVE_MAX_LOCKED_SQUARES) {
        // With 20 locked squares and a goal of 5 this gives 15.
        return static_cast<double>(boardDef()->getTileLockCountUnique()) - objectiveGoal();
    }
    return 0;
}

Match3Definition::Json Match3LevelDef::autotuneQualifiers() {
    return Json{{"id", _id}, {"mode", mode()}, {"board", boardDef()->autotuneQualifiers()}};
}

} // namespace modules::match3
