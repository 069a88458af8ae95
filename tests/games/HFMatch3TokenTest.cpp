// The game's tokens and overlays: matching by kind and match type, the matched state and its destroy
// time, and the pools that keep each kind's picture and each overlay for reuse.
#include "HFMatch3PiecesTestSupport.hpp"
#include "core/memory/Pool.hpp"
#include "games/HFMatch3TokenOverlay.hpp"

#include <gtest/gtest.h>

namespace games::testing {
namespace {

using modules::match3::Match3Token;
using modules::match3::testing::layerName;

using HFMatch3TokenTest = PiecesTest;

TEST_F(HFMatch3TokenTest, TokensMatchTheirKindUnlessTheirMatchTypeSaysOtherwise) {
    const auto meat = HFMatch3Token::acquire("meat");
    const auto otherMeat = HFMatch3Token::acquire("meat");
    const auto leash = HFMatch3Token::acquire("leash");
    EXPECT_EQ(meat->type(), "meat");
    EXPECT_EQ(layerName(meat->imageLayer()), "match3/tokens/meat");
    EXPECT_TRUE(meat->isMatch(*otherMeat));
    EXPECT_FALSE(meat->isMatch(*leash));

    // "all" takes in whatever follows it; "none" matches nothing and is never part of a match.
    leash->setMatchType(std::string(Match3Token::MATCH_TYPE_ALL));
    EXPECT_TRUE(leash->isMatch(*meat));
    EXPECT_FALSE(meat->isMatch(*leash));
    otherMeat->setMatchType(std::string(Match3Token::MATCH_TYPE_NONE));
    EXPECT_FALSE(otherMeat->isMatch(*meat));
    EXPECT_FALSE(meat->isMatch(*otherMeat));
    EXPECT_FALSE(otherMeat->canMatch());
    otherMeat->setMatched(true);
    EXPECT_FALSE(otherMeat->matched());
    EXPECT_TRUE(meat->canMatch());

    // A kind changed later is the token's kind from then on.
    leash->setType("meat");
    leash->setMatchType(std::string(Match3Token::MATCH_TYPE_SAME));
    EXPECT_TRUE(meat->isMatch(*leash));
    EXPECT_EQ(layerName(leash->imageLayer()), "match3/tokens/meat");
    for (const auto& token : {meat, otherMeat, leash}) {
        token->release();
    }
}

TEST_F(HFMatch3TokenTest, AMatchedTokenWaitsItsTimeUnderTheMatchedOverlay) {
    struct Case {
        bool cascade;
        double wait;
    };
    for (const Case& match : {Case{true, 300}, Case{false, 500}}) {
        SCOPED_TRACE(match.cascade ? "cascade" : "direct");
        const auto token = HFMatch3Token::acquire("meat");
        EXPECT_EQ(token->destroyTimeMs(), HFMatch3Token::NEVER);
        EXPECT_FALSE(token->readyToDestroy());
        token->cascade = match.cascade;
        const double matchedAt = now();
        token->setMatched(true);
        EXPECT_TRUE(token->matched());
        EXPECT_EQ(token->overlayImageName(), "matched");
        EXPECT_EQ(layerName(token->overlayLayer()), "match3/tokens/overlays/matched");
        EXPECT_EQ(token->destroyTimeMs(), matchedAt + match.wait);

        // Matched again, it keeps its first time.
        clock->advance(100);
        token->setMatched(true);
        EXPECT_EQ(token->destroyTimeMs(), matchedAt + match.wait);
        clock->advance(match.wait - 101);
        EXPECT_FALSE(token->readyToDestroy());
        clock->advance(1);
        EXPECT_TRUE(token->readyToDestroy());
        token->release();
    }

    // A locked token loses a lock instead, and stays on the board.
    const auto locked = HFMatch3Token::acquire("meat");
    locked->setLockCount(1);
    locked->setMatched(true);
    EXPECT_FALSE(locked->matched());
    EXPECT_EQ(locked->lockCount(), 0);
    EXPECT_EQ(locked->overlayImageName(), std::nullopt);
    EXPECT_EQ(locked->destroyTimeMs(), HFMatch3Token::NEVER);
    // However long the game runs, an unmatched token is never due.
    clock->set(HFMatch3Token::NEVER + 1);
    EXPECT_FALSE(locked->readyToDestroy());
    locked->release();
}

TEST_F(HFMatch3TokenTest, AReleasedTokenComesBackFreshWithItsKindsPicture) {
    const auto token = HFMatch3Token::acquire("test/pooled-kind");
    const auto picture = token->imageLayer();
    token->setLockCount(2);
    token->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_CROSS));
    token->setBackgroundImageName(std::string("search-object"));
    token->cascade = false;
    token->setMatched(true);
    token->setLockCount(-1);
    token->setMatched(true);
    ASSERT_TRUE(token->matched());
    token->release();

    const auto again = HFMatch3Token::acquire("test/pooled-kind");
    EXPECT_EQ(again, token);
    EXPECT_EQ(again->imageLayer(), picture);
    EXPECT_EQ(layerName(again->imageLayer()), "match3/tokens/test/pooled-kind");
    EXPECT_FALSE(again->matched());
    EXPECT_EQ(again->lockCount(), -1);
    EXPECT_TRUE(again->cascade);
    EXPECT_EQ(again->matchEffect(), std::nullopt);
    EXPECT_EQ(again->backgroundLayer(), nullptr);
    EXPECT_EQ(again->overlayLayer(), nullptr);
    EXPECT_EQ(again->overlayImageName(), std::nullopt);
    EXPECT_EQ(again->destroyTimeMs(), HFMatch3Token::NEVER);
    EXPECT_EQ(again->poolKey(), "test/pooled-kind");

    // Each kind has a pool of its own, and a kind changed before release files the token under it.
    EXPECT_NE(HFMatch3Token::acquire("test/pooled-kind"), token);
    again->setType("test/other-kind");
    again->release();
    EXPECT_EQ(HFMatch3Token::acquire("test/other-kind"), token);
}

TEST_F(HFMatch3TokenTest, OverlaysArePooledByName) {
    const auto token = HFMatch3Token::acquire("meat");
    token->setOverlayImageName(std::string("hint"));
    const auto hint = std::dynamic_pointer_cast<HFMatch3TokenOverlay>(token->overlayLayer());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->overlayName(), "hint");
    EXPECT_EQ(hint->imageName(), "match3/tokens/overlays/hint");
    EXPECT_EQ(hint->poolKey(), "hint");
    // The same name again keeps the overlay that shows.
    token->setOverlayImageName(std::string("hint"));
    EXPECT_EQ(token->overlayLayer(), hint);

    // Replaced, or removed with none or "", an overlay goes back to its pool for the next token.
    token->setOverlayImageName(std::string("selected"));
    EXPECT_EQ(HFMatch3TokenOverlay::acquire("hint"), hint);
    const auto selected = token->overlayLayer();
    token->setOverlayImageName(std::string());
    EXPECT_EQ(token->overlayLayer(), nullptr);
    EXPECT_EQ(token->overlayImageName(), std::nullopt);
    EXPECT_EQ(HFMatch3TokenOverlay::acquire("selected"), selected);
    hint->release();
    selected->release();
    token->release();
}

} // namespace
} // namespace games::testing
