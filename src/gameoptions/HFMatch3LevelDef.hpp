#pragma once

#include "gameoptions/HFMatch3BoardDef.hpp"
#include "gameoptions/HFMatch3ModeTable.hpp"
#include "modules/match3/Match3LevelDef.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameoptions {

// One of the game's levels: the engine's level definition with the game's own keys (the dog who
// plays, the rival, the objects to find, the ready prompt, the hints), the mode table that picks the
// level's game and board, and the names the ready prompt, the chapter menu, analytics and the
// difficulty tuner use.
//
// Make it with runtime::memory::create<HFMatch3LevelDef>(levelId).
class HFMatch3LevelDef : public modules::match3::Match3LevelDef {
public:
    // Behind the board of a level that names no backdrop, when that scene is registered.
    static constexpr std::string_view DEFAULT_BACKDROP = "match3/backdrops/sky-with-clouds";
    static constexpr std::string_view MODE_ICONS_FOLDER = "match3/icons/modes/";

    // The name players know a mode by: "extract" is "Investigate", "hunt" "Search", "matching"
    // "Match", any other mode its own name with the first letter upper-case.
    static std::string publicNameForMode(std::string_view mode);
    // The public name followed by "!".
    static std::string readyPromptForMode(std::string_view mode);
    // "match3/icons/modes/" followed by the mode.
    static std::string iconForMode(std::string_view mode);

    // "" when absent.
    std::string protagonist() const;
    std::string antagonist() const;
    // The object names of the hiding and collecting modes (texts only, in order); empty when absent.
    std::vector<std::string> objects() const;
    // The mode's ready prompt when the level gives none.
    std::string readyPrompt() const;
    // Seconds of play without a good swap before the hint shows; NaN (never) when absent.
    double autohintDelay() const { return readNumber("autohintDelay", NaN); }
    // The progress, in percent, above which the mode's progress scene shows; 0 when absent.
    double progressHintPercent() const { return readNumber("progressHintPercent", 0); }
    // Without the key, the default backdrop when it can be shown; with it, the engine's rule.
    std::optional<std::string> backdrop() const override;

    // The level id as analytics names it ("quarry-stone-paw/open-for-business" gives
    // "qspOpenForBusiness").
    const std::string& analyticsId() const;

    const HFMatch3ModeTable::Mode& modeRow() const { return HFMatch3ModeTable::find(mode()); }
    HFMatch3ModeTable::GameClass gameClass() const { return modeRow().gameClass; }
    // Plays against a rival's clock: the catch, escape and fight modes.
    bool autotunePressure() const { return modeRow().pressure; }
    // The engine's qualifiers with "pressure".
    Json autotuneQualifiers() override;

    // The board definition of the mode's class.
    HFMatch3BoardDefPtr hfBoardDef();

    // The mode's option reader over the level's object under the reader's key, or over an empty
    // object when the level has none, so that every key gives its default.
    template <class Option>
    std::shared_ptr<Option> modeOptions();

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3LevelDef(std::string levelId)
        : Match3LevelDef(std::move(levelId)) {}

    // The mode table's class over the board object.
    modules::match3::Match3BoardDefPtr newBoardDef(JsonPtr boardObject) override;

private:
    mutable std::optional<std::string> _analyticsId;
};

using HFMatch3LevelDefPtr = std::shared_ptr<HFMatch3LevelDef>;

template <class Option>
std::shared_ptr<Option> HFMatch3LevelDef::modeOptions() {
    if (auto option = getCustomOption<Option>()) {
        return option;
    }
    return runtime::memory::create<Option>(JsonPtr());
}

} // namespace gameoptions
