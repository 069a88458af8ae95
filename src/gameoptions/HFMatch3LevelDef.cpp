/*
 * Answers the game's questions about a level from its document, its mode and its id. Texts shown
 * to players start from the mode name, while the board's class comes from the mode's row in the
 * mode table. Values are read afresh on each call, except the analytics id, which is kept after
 * its first use.
 */
#include "gameoptions/HFMatch3LevelDef.hpp"

#include "core/utils/JsonRead.hpp"
#include "core/utils/StringUtils.hpp"
#include "story/StoryDef.hpp"

namespace gameoptions {

std::string HFMatch3LevelDef::publicNameForMode(std::string_view mode) {
    const std::string_view name = mode == "extract"    ? "investigate"
                                  : mode == "hunt"     ? "search"
                                  : mode == "matching" ? "match"
                                                       : mode;
    return core::utils::StringUtils::ucFirst(name);
}

std::string HFMatch3LevelDef::readyPromptForMode(std::string_view mode) {
    return publicNameForMode(mode) + "!";
}

// Takes the raw mode, not the public name: "hunt" gives "match3/icons/modes/hunt", although
// players see "Search".
std::string HFMatch3LevelDef::iconForMode(std::string_view mode) {
    return std::string(MODE_ICONS_FOLDER) + std::string(mode);
}

std::string HFMatch3LevelDef::protagonist() const {
    return readString("protagonist").value_or(std::string());
}

std::string HFMatch3LevelDef::antagonist() const {
    return readString("antagonist").value_or(std::string());
}

std::vector<std::string> HFMatch3LevelDef::objects() const {
    std::vector<std::string> names;
    for (const Json& entry : core::utils::JsonRead::listAt(object(), "objects")) {
        // Entries that are not texts are skipped, so positions in the result may differ from those
        // in the document's list.
        if (auto name = core::utils::JsonRead::optionalString(entry)) {
            names.push_back(std::move(*name));
        }
    }
    return names;
}

std::string HFMatch3LevelDef::readyPrompt() const {
    return readString("readyPrompt").value_or(readyPromptForMode(mode()));
}

std::optional<std::string> HFMatch3LevelDef::backdrop() const {
    if (member("backdrop") != nullptr) {
        return Match3LevelDef::backdrop();
    }
    // The default is offered only after the availability check, so callers must handle an empty
    // result.
    const std::string fallback(DEFAULT_BACKDROP);
    return isBackdropAvailable(fallback) ? std::optional(fallback) : std::nullopt;
}

const std::string& HFMatch3LevelDef::analyticsId() const {
    // Filled on the first call and then reused; the returned reference points into this level and
    // must not outlive it.
    if (!_analyticsId) {
        _analyticsId = story::StoryDef::getAnalyticsSafeStoryComponentName(id());
    }
    return *_analyticsId;
}

HFMatch3LevelDef::Json HFMatch3LevelDef::autotuneQualifiers() {
    Json qualifiers = Match3LevelDef::autotuneQualifiers();
    qualifiers["pressure"] = autotunePressure();
    return qualifiers;
}

HFMatch3BoardDefPtr HFMatch3LevelDef::hfBoardDef() {
    // The cast gives null when the board definition is null or not of the game's own class.
    return std::dynamic_pointer_cast<HFMatch3BoardDef>(boardDef());
}

modules::match3::Match3BoardDefPtr HFMatch3LevelDef::newBoardDef(JsonPtr boardObject) {
    return modeRow().newBoardDef(std::move(boardObject));
}

} // namespace gameoptions
