#pragma once

#include "modules/match3/Match3BoardDef.hpp"
#include "modules/match3/Match3Definition.hpp"
#include "modules/match3/Match3OptionsDef.hpp"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace modules::match3 {

class Match3Game;

// A level as the engine reads it: the registered level document of an id (an empty one when the id is
// not registered), its mode, cutscenes, objective and limits, and the board, option and custom option
// definitions over its members, each made on first request and kept until shutdown.
//
// Make it with runtime::memory::create<Match3LevelDef>(levelId).
class Match3LevelDef : public Match3Definition {
public:
    static constexpr std::string_view OBJECTIVE_SCORE = "score";
    static constexpr std::string_view OBJECTIVE_MAX_LOCKED_SQUARES = "maxLockedSquares";
    static constexpr std::string_view OBJECTIVE_ENDLESS = "endless";
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    // Drops the document, and shuts the board, option and custom option definitions down.
    void shutdown() override;

    // The game for this level: the engine's makes a Match3Game over this definition, which the game
    // then owns.
    virtual std::shared_ptr<Match3Game> newGame();

    const std::string& id() const { return _id; }
    // "" when absent or empty.
    virtual std::string mode() const;
    virtual std::optional<std::string> help() const { return readString("help"); }
    virtual std::optional<std::string> startCutscene() const { return readString("startCutscene"); }
    // The scene shown behind the board.
    virtual std::optional<std::string> backdrop() const;

    // Made on first request by newBoardDef from the document's "board".
    virtual Match3BoardDefPtr boardDef();
    // The document's "options" object, or an empty one.
    virtual JsonPtr optionsBlob() const;
    virtual Match3OptionsDefPtr optionsDef();

    // "score" when absent.
    virtual std::string objective() const;
    virtual int objectiveGoal() const { return readInt("objectiveGoal", 0); }
    // Seconds; NaN when absent.
    virtual double time() const { return readNumber("time", NaN); }
    virtual double swapLimit() const { return readNumber("swapLimit", NaN); }
    virtual double progressMin() const { return 0; }
    // "score": the goal; "maxLockedSquares": the squares locked at the start less the goal; otherwise 0.
    virtual double progressMax();

    // The option object of type Option over the document's member under key (Option::OPTION_KEY when
    // none), made once per key and type and kept; null, and nothing kept, when the document has no such
    // member.
    template <class Option>
    std::shared_ptr<Option> getCustomOption(std::optional<std::string_view> key = std::nullopt);

    // {id, mode, board: the board definition's qualifiers}: the labels the difficulty tuner files the
    // level's plays under.
    virtual Json autotuneQualifiers();

protected:
    friend class runtime::memory::Construction;

    explicit Match3LevelDef(std::string levelId);

    // The board definition's factory.
    virtual Match3BoardDefPtr newBoardDef(JsonPtr boardObject);
    // Whether a scene of that name can be shown behind the board.
    virtual bool isBackdropAvailable(const std::string& sceneName) const;

private:
    using OptionCacheKey = std::pair<std::string, std::type_index>;

    std::string _id;
    Match3BoardDefPtr _boardDef;
    Match3OptionsDefPtr _optionsDef;
    // Keyed by type as well as key, so that two readers of one member under different types each get
    // their own kind of object.
    std::map<OptionCacheKey, std::shared_ptr<Match3Definition>> _customOptions;
};

using Match3LevelDefPtr = std::shared_ptr<Match3LevelDef>;

template <class Option>
std::shared_ptr<Option> Match3LevelDef::getCustomOption(std::optional<std::string_view> key) {
    static_assert(std::is_base_of_v<Match3Definition, Option>, "custom options are definitions");
    const std::string_view documentKey = key ? *key : std::string_view(Option::OPTION_KEY);
    OptionCacheKey cacheKey{std::string(documentKey), std::type_index(typeid(Option))};
    if (const auto found = _customOptions.find(cacheKey); found != _customOptions.end()) {
        return std::static_pointer_cast<Option>(found->second);
    }
    JsonPtr member = memberOf(sharedObject(), documentKey);
    if (!member) {
        return nullptr;
    }
    auto option = runtime::memory::create<Option>(std::move(member));
    _customOptions.emplace(std::move(cacheKey), option);
    return option;
}

} // namespace modules::match3
