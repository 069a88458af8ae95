// The modes' option readers: every key's default when the level has no object (or an empty, null or
// foreign one), given values, and the fight mode's ranges drawn anew at each read.
#include "gameoptions/HFMatch3ChaseOptionsDef.hpp"
#include "gameoptions/HFMatch3DigOptionsDef.hpp"
#include "gameoptions/HFMatch3ExtractOptionsDef.hpp"
#include "gameoptions/HFMatch3FightOptionsDef.hpp"
#include "gameoptions/HFMatch3HuntOptionsDef.hpp"
#include "gameoptions/HFMatch3LevelDef.hpp"
#include "gameoptions/HFMatch3SearchOptionsDef.hpp"
#include "modules/match3/Match3TestSupport.hpp"
#include "support/TestSupport.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace gameoptions {
namespace {

using modules::match3::testing::registerLevel;

// Registers the JSON text as a level and builds a definition over the id that comes back. Each
// call makes a separate level, so a reader obtained from one call is not shared with the next.
HFMatch3LevelDefPtr gameLevelOf(const std::string& document) {
    return runtime::memory::create<HFMatch3LevelDef>(registerLevel(document));
}

class HFMatch3OptionsDefTest : public ::testing::Test {
protected:
    // Queues the numbers the next range reads will draw, in order: one draw is used up by each
    // read of a two-bound option.
    void scriptRandom(std::vector<double> draws) { random.script(std::move(draws)); }
    test_support::ScopedScriptedRandom random;
};

// Levels without the mode's object: none at all, null, not an object, and an empty one.
const std::vector<std::string> WITHOUT_OPTIONS = {
    R"({"mode": "fight"})",
    R"({"fightOptions": null, "chaseOptions": null, "digOptions": null, "extractOptions": null})",
    R"({"fightOptions": 5, "chaseOptions": "fast", "digOptions": [], "extractOptions": true})",
    R"({"fightOptions": {}, "chaseOptions": {}, "digOptions": {}, "extractOptions": {"---": null}})",
};

TEST_F(HFMatch3OptionsDefTest, EveryReaderGivesItsDefaultsWithoutItsObject) {
    // The same expectations run over four documents, so the trace names the document that failed.
    for (const std::string& document : WITHOUT_OPTIONS) {
        SCOPED_TRACE(document);
        const auto level = gameLevelOf(document);
        // A reader is handed out even when its key is absent, null or of another type. Callers can
        // therefore ask for options without a null check, and the assertion stops the test before
        // a null one would be used.
        const auto fight = level->modeOptions<HFMatch3FightOptionsDef>();
        ASSERT_NE(fight, nullptr);
        EXPECT_EQ(fight->objectImage(), "null");
        EXPECT_EQ(fight->startPercent(), 50) << "a missing start is a fair one";
        EXPECT_EQ(fight->winPercent(), 25);
        EXPECT_EQ(fight->losePercent(), 75);
        // Each period can be read in seconds or in milliseconds, and both forms must fall back
        // together: 1 with 1000 here, 30 with 30'000 below.
        EXPECT_EQ(fight->antagonistActionPeriodSeconds(), 1);
        EXPECT_EQ(fight->antagonistActionPeriodMs(), 1000);
        EXPECT_EQ(fight->antagonistActionEffectPercent(), 1);
        EXPECT_EQ(fight->antagonistFatiguePeriodSeconds(), 30);
        EXPECT_EQ(fight->antagonistFatiguePeriodMs(), 30'000);
        EXPECT_EQ(fight->antagonistFatigueEffectPercent(), 10);

        // Defaults that cannot end a chase on its first frame: a lag allowed and a head start.
        const auto chase = level->modeOptions<HFMatch3ChaseOptionsDef>();
        EXPECT_EQ(chase->chaserStartPercent(), 0);
        EXPECT_EQ(chase->chaseeStartPercent(), 10);
        // The argument replaces the built-in fallback of 10 for this one read, which lets a mode
        // bring its own head start for levels that give none.
        EXPECT_EQ(chase->chaseeStartPercent(25), 25);
        EXPECT_EQ(chase->maxLagPercent(), 35);

        const auto dig = level->modeOptions<HFMatch3DigOptionsDef>();
        EXPECT_EQ(dig->diggerHoldRow(), 0);
        EXPECT_EQ(dig->buriedTokenImage(), "null");

        // The last document puts an unrelated "---" key into extractOptions; the object is then
        // not empty, yet the limit still falls back to 2.
        EXPECT_EQ(level->modeOptions<HFMatch3ExtractOptionsDef>()->maxActiveObjectTokens(), 2);
        // None of the documents has a hunt or search object, and their readers then hold an empty
        // object instead of a null one.
        EXPECT_TRUE(level->modeOptions<HFMatch3HuntOptionsDef>()->object().empty());
        EXPECT_TRUE(level->modeOptions<HFMatch3SearchOptionsDef>()->object().empty());
    }
    // Only a level that holds no such key at all leaves the dig goal without its tile.
    EXPECT_EQ(gameLevelOf(WITHOUT_OPTIONS[0])->modeOptions<HFMatch3DigOptionsDef>()->goalTileImage(), "null");
}

TEST_F(HFMatch3OptionsDefTest, ReadersAreTheLevelsOwnAndKeepItsObject) {
    const auto level = gameLevelOf(R"({"chaseOptions": {"chaseeStartPercent": 10, "maxLagPercent": 35}})");
    const auto chase = level->modeOptions<HFMatch3ChaseOptionsDef>();
    // Compares the pointers: a second request, by either accessor, must return the reader made by
    // the first and not build another.
    EXPECT_EQ(level->modeOptions<HFMatch3ChaseOptionsDef>(), chase);
    EXPECT_EQ(level->getCustomOption<HFMatch3ChaseOptionsDef>(), chase);
    EXPECT_EQ(chase->chaseeStartPercent(), 10);
    EXPECT_EQ(chase->maxLagPercent(), 35);
    EXPECT_EQ(chase->chaserStartPercent(), 0);
    // A given value stands, even the one a default would not be.
    EXPECT_EQ(chase->chaseeStartPercent(25), 10);
    // Zero is a given value, not a missing one. If it were taken as absent, this level would get a
    // lag of 35.
    EXPECT_EQ(gameLevelOf(R"({"chaseOptions": {"maxLagPercent": 0}})")
                  ->modeOptions<HFMatch3ChaseOptionsDef>()
                  ->maxLagPercent(),
              0);
    // The level shuts its readers down with itself; their keys then give the defaults.
    level->shutdown();
    EXPECT_EQ(chase->maxLagPercent(), 35);
}

TEST_F(HFMatch3OptionsDefTest, GivenKeysAsTheShippedLevelsSetThem) {
    // The mode is dig, yet the extract and fight objects are read too: a reader goes by its own
    // key and not by the level's mode.
    const auto level = gameLevelOf(R"({
        "mode": "dig",
        "digOptions": {"goalTileImage": "brown", "diggerHoldRow": 2, "buriedTokenImage": "bone", "---": null},
        "extractOptions": {"maxActiveObjectTokens": 3.7},
        "fightOptions": {"objectImage": "rope", "startPercent": 50, "winPercent": 10, "losePercent": 90,
                         "antagonistActionPeriod": 0.25, "antagonistFatiguePeriod": 12.5,
                         "antagonistFatigueEffectPercent": 4, "---": null}
    })");
    const auto dig = level->modeOptions<HFMatch3DigOptionsDef>();
    // The key's presence selects this fixed image and "brown" is not passed on, whereas
    // buriedTokenImage below returns its value as given.
    EXPECT_EQ(dig->goalTileImage(), "dig/goal");
    EXPECT_EQ(dig->diggerHoldRow(), 2);
    EXPECT_EQ(dig->buriedTokenImage(), "bone");
    // The fraction is cut off, not rounded: 3.7 gives 3, where rounding would give 4.
    EXPECT_EQ(level->modeOptions<HFMatch3ExtractOptionsDef>()->maxActiveObjectTokens(), 3);
    const auto fight = level->modeOptions<HFMatch3FightOptionsDef>();
    EXPECT_EQ(fight->objectImage(), "rope");
    EXPECT_EQ(fight->startPercent(), 50);
    EXPECT_EQ(fight->winPercent(), 10);
    EXPECT_EQ(fight->losePercent(), 90);
    // Periods keep their fractions: 0.25 s is 250 ms and 12.5 s is 12'500 ms. Both values are
    // exact in binary, so plain equality will do.
    EXPECT_EQ(fight->antagonistActionPeriodSeconds(), 0.25);
    EXPECT_EQ(fight->antagonistActionPeriodMs(), 250);
    EXPECT_EQ(fight->antagonistFatiguePeriodSeconds(), 12.5);
    EXPECT_EQ(fight->antagonistFatiguePeriodMs(), 12'500);
    EXPECT_EQ(fight->antagonistFatigueEffectPercent(), 4);

    // Whatever the goal tile's value, even one no reader could use.
    EXPECT_EQ(gameLevelOf(R"({"digOptions": {"goalTileImage": null}})")
                  ->modeOptions<HFMatch3DigOptionsDef>()
                  ->goalTileImage(),
              "dig/goal");
}

TEST_F(HFMatch3OptionsDefTest, FightRangesDrawAtEveryReadAndOtherFormsGiveTheDefault) {
    const auto level = gameLevelOf(R"({"fightOptions": {
        "antagonistActionPeriod": [1.0, 4.0], "antagonistActionEffectPercent": [2.5, 4.0]}})");
    const auto fight = level->modeOptions<HFMatch3FightOptionsDef>();
    // A draw d gives low + d * (high - low). Over 1 to 4, 0 gives 1.0, 0.5 gives 2.5 and 0.999
    // gives 3.997, read as 3997 ms. Reading seconds and then milliseconds takes two draws, so code
    // that needs one period in both units must read once and convert.
    scriptRandom({0, 0.5, 0.999});
    EXPECT_EQ(fight->antagonistActionPeriodSeconds(), 1.0);
    EXPECT_EQ(fight->antagonistActionPeriodSeconds(), 2.5);
    EXPECT_EQ(fight->antagonistActionPeriodMs(), 3997);
    // The draw's upper bound loses its fraction, as every two-bound draw does.
    scriptRandom({0.5});
    // 2.5 + 0.5 * (4 - 2.5) = 3.25: the lower bound keeps its fraction.
    EXPECT_EQ(fight->antagonistActionEffectPercent(), 3.25);
    const auto quick = gameLevelOf(R"({"fightOptions": {"antagonistActionPeriod": [0.1, 1.0]}})")
                           ->modeOptions<HFMatch3FightOptionsDef>();
    // 0.1 + 0.5 * 0.9 = 0.55. Since 0.1 has no exact binary form, the comparison allows for
    // rounding.
    EXPECT_DOUBLE_EQ(quick->antagonistActionPeriodSeconds(), 0.55);

    // One bound, three bounds, a string as a bound, a number in quotes, an object and a boolean:
    // none is a number or a pair of numbers.
    for (const char* period : {"[1]", "[1, 2, 3]", "[1, \"2\"]", "\"2\"", "{}", "true"}) {
        SCOPED_TRACE(period);
        // The text is spliced in as raw JSON, so each entry above must be valid JSON by itself,
        // with its own quotes where it is a string.
        const auto odd = gameLevelOf(std::string(R"({"fightOptions": {"antagonistActionPeriod": )") + period +
                                     R"(, "antagonistFatiguePeriod": )" + period + "}}")
                             ->modeOptions<HFMatch3FightOptionsDef>();
        EXPECT_EQ(odd->antagonistActionPeriodSeconds(), 1);
        // The 30 shows that "[1]" is not read as the number 1, which the action period's default
        // of 1 could not tell apart.
        EXPECT_EQ(odd->antagonistFatiguePeriodSeconds(), 30);
    }
}

} // namespace
} // namespace gameoptions
