// Tokens: fields after reset, matching and locks, the payload, lock, background and overlay layers,
// their sizes, places and stage order, the replacement, tint, visibility and movements.
#include "Match3TestSupport.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace modules::match3::testing {
namespace {

using core::gamegrid::GameGridSignals;

using Match3TokenTest = BoardTest;

// A fresh token has a lock count of -1, not the 0 that a broken lock ends at in the next test, and
// -1 still reads as unlocked. Code that checks for a lock should therefore go through locked()
// rather than compare the count with 0.
TEST_F(Match3TokenTest, AFreshTokenIsAnOrdinaryUnlockedUnmatchedToken) {
    const auto token = makeToken();
    EXPECT_EQ(token->matchType(), "same");
    EXPECT_EQ(token->matchEffect(), std::nullopt);
    EXPECT_EQ(token->payload(), std::nullopt);
    EXPECT_EQ(token->lockCount(), -1);
    EXPECT_FALSE(token->locked());
    EXPECT_FALSE(token->matched());
    EXPECT_TRUE(token->cascade);
    EXPECT_FALSE(token->suppressFloater);
    EXPECT_EQ(token->scoreH + token->scoreV + token->scoreDU + token->scoreDD + token->scoreSM, 0);
    EXPECT_EQ(token->replaceToken(), nullptr);
    // Taking these addresses compiles only because the layer getters return references, so the
    // loop looks at the token's own fields and not at copies.
    for (const auto* layer : {&token->backgroundLayer(), &token->imageLayer(), &token->payloadLayer(),
                              &token->lockLayer(), &token->overlayLayer()}) {
        EXPECT_EQ(*layer, nullptr);
    }
    EXPECT_EQ(token->square(), nullptr);
    EXPECT_FALSE(token->readyToDestroy());
}

// Each row: the lock count set, then what each `matched = true` leaves.
struct LockStep {
    int lockCount;
    bool matched;
    // The lock layer's name after the step, as layerName gives it, also for the steps where the
    // layer is gone.
    const char* lockLayer;
    // Null means that the step's sound is not checked, which is the case once the lock is gone.
    const char* sound;
    // The notices since the start of the test, not those of this step alone, because the log is
    // not emptied between steps.
    std::vector<std::string> signals;
};

// Each match takes one from the lock until it reaches 0, and the token itself is matched by the
// one after that. From 2 the count goes 2, 1, 0, then the third match sets matched(), and a fourth
// changes nothing and sends no second notice.
TEST_F(Match3TokenTest, LocksTakeMatchesBeforeTheTokenIsMatched) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    board->resize(64, 64);
    const auto token = placeToken(*board, 0, 0);
    token->setLockCount(2);
    EXPECT_TRUE(token->locked());
    EXPECT_EQ(layerName(token->lockLayer()), "match3/tokens/overlays/lock-2");
    Match3SignalLog log;
    log.listen(*token, Match3Signals::TOKEN_UNLOCKED);
    log.listen(*token, Match3Signals::TOKEN_MATCHED);
    // The unlocking notice goes out before its sound.
    token->subscribe(Match3Signals::TOKEN_UNLOCKED, [&](const core::display::Sprite::SignalArgs&) {
        // The clock has moved on since the previous step, so a sound played before this notice
        // would carry the present time and fail the strict comparison. Playing the sound first in
        // the token would break this check, not the ones in the loop below.
        EXPECT_LT(lastPlayed("match3/token/unlocked"), clock->millisecondsSinceStart());
    });

    // clang-format off
    const std::vector<LockStep> steps = {
        {1, false, "match3/tokens/overlays/lock-1", "match3/token/lock-reduced", {}},
        {0, false, "",                              "match3/token/unlocked",     {"tokenUnlocked"}},
        {0, true,  "",                              nullptr,                     {"tokenUnlocked", "tokenMatched"}},
        {0, true,  "",                              nullptr,                     {"tokenUnlocked", "tokenMatched"}},
    };
    // clang-format on
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const LockStep& expected = steps[i];
        // A new time for every round tells this round's sound from one played earlier: lastPlayed
        // must give exactly this value.
        const std::int64_t now = step();
        token->setMatched(true);
        EXPECT_EQ(token->lockCount(), expected.lockCount);
        EXPECT_EQ(token->matched(), expected.matched);
        EXPECT_EQ(layerName(token->lockLayer()), expected.lockLayer);
        if (expected.sound != nullptr) {
            EXPECT_EQ(lastPlayed(expected.sound), now);
        }
        EXPECT_EQ(log.entries, expected.signals);
    }
    // The last notice, tokenMatched, has to name the token along with the board and the square it
    // stands on, so listeners can find the place without asking the token.
    EXPECT_EQ(log.token, token);
    EXPECT_EQ(log.board, board);
    EXPECT_EQ(log.square, squareAt(*board, 0, 0));
    EXPECT_TRUE(token->readyToDestroy());
    // A matched token stays matched until it is reset.
    token->setMatched(false);
    EXPECT_TRUE(token->matched());
}

// A repeated count must leave the existing layer in place instead of building an equal one, which
// the comparison of pointers shows and a comparison of names would not.
TEST_F(Match3TokenTest, SettingTheSameLockCountAgainChangesNothing) {
    const auto token = makeToken();
    token->setLockCount(1);
    // `const auto` copies the pointer, so the later comparison is with the first layer even if the
    // token's field has since changed.
    const auto layer = token->lockLayer();
    token->setLockCount(1);
    EXPECT_EQ(token->lockLayer(), layer);
    // Leaving the lock without a match sends no notice from -1 or for a count below 0.
    Match3SignalLog log;
    log.listen(*token, Match3Signals::TOKEN_UNLOCKED);
    token->setLockCount(-1);
    // A count of -1 set by hand still gets a layer, unlike the -1 of a fresh token. The name is
    // the count put after "lock-", hence the two dashes, and setting 0 takes the layer away.
    EXPECT_EQ(layerName(token->lockLayer()), "match3/tokens/overlays/lock--1");
    token->setLockCount(0);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(token->lockLayer(), nullptr);
}

// A match set while the token falls is refused: matched() stays false and no notice goes out. The
// caller has to set it again after landing, as the second half does.
TEST_F(Match3TokenTest, AMovingTokenCannotBeMatched) {
    auto board = makeBoard(R"({"numRows": 2, "numCols": 1})");
    board->resize(64, 128);
    const auto token = placeToken(*board, 0, 0);
    board->movePiece(token, board->getGridCell(1, 0), Match3Token::MOVEMENT_FALL, 1);
    Match3SignalLog log;
    log.listen(*token, Match3Signals::TOKEN_MATCHED);
    EXPECT_FALSE(token->canMatch());
    EXPECT_FALSE(token->canSelect());
    token->setMatched(true);
    EXPECT_FALSE(token->matched());
    EXPECT_TRUE(log.entries.empty());
    // The fall lasts one second, and the extra hundredth makes sure the clock is past its end.
    advance(1.01);
    token->setMatched(true);
    EXPECT_TRUE(token->matched());
    // The token stands still now, so it is the match and no longer the movement that rules out
    // selecting it.
    EXPECT_FALSE(token->canSelect());
}

// Both notices go into one log, so comparing the whole list proves their order as well: listeners
// hear of the deselection first and do not meet a matched token that still counts as selected.
TEST_F(Match3TokenTest, ASelectedTokenIsDeselectedBeforeItsMatchIsSent) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    const auto token = placeToken(*board, 0, 0);
    token->select();
    Match3SignalLog log;
    log.listen(*token, GameGridSignals::PIECE_DESELECT);
    log.listen(*token, Match3Signals::TOKEN_MATCHED);
    token->setMatched(true);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"pieceDeselect", "tokenMatched"}));
    EXPECT_FALSE(token->isSelected());
}

// Two tokens of one kind continue a streak and two kinds do not, until the match type overrides
// this. With MATCH_TYPE_ALL the bone accepts even the ball, and with MATCH_TYPE_NONE it refuses
// even the other bone. The type is changed on the token that isMatch is called on, not on its
// argument.
TEST_F(Match3TokenTest, MatchTypesDecideWhoContinuesAStreak) {
    const auto bone = runtime::memory::create<KindToken>();
    const auto otherBone = runtime::memory::create<KindToken>();
    const auto ball = runtime::memory::create<KindToken>();
    bone->showKind("bone");
    otherBone->showKind("bone");
    ball->showKind("ball");
    EXPECT_TRUE(bone->isMatch(*otherBone));
    EXPECT_FALSE(bone->isMatch(*ball));
    bone->setMatchType(std::string(Match3Token::MATCH_TYPE_ALL));
    EXPECT_TRUE(bone->isMatch(*ball));
    bone->setMatchType(std::string(Match3Token::MATCH_TYPE_NONE));
    EXPECT_FALSE(bone->isMatch(*otherBone));
    // The engine's token knows no kinds.
    EXPECT_FALSE(makeToken()->isMatch(*makeToken()));
}

TEST_F(Match3TokenTest, EffectAndPayloadShareTheBottomLeftLayerAtThreeQuartersSize) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    board->resize(64, 64);
    const auto token = placeToken(*board, 0, 0);
    token->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_HORIZONTAL));
    const auto& layer = token->payloadLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layerName(layer), "match3/tokens/payloads/bomb-h");
    // Three quarters of 64 is 48. The layer touches the bottom left corner, so x stays 0 and y is
    // 64 - 48 = 16.
    EXPECT_EQ(layer->staticWidth(), 48);
    EXPECT_EQ(layer->staticHeight(), 48);
    EXPECT_EQ(layer->x(), 0);
    EXPECT_EQ(layer->y(), 16);
    token->setMatchEffect(std::nullopt);
    EXPECT_EQ(token->payloadLayer(), nullptr);

    // Whichever was set last shows.
    token->setPayload(std::string("treat"));
    token->setMatchEffect(std::string(Match3Token::MATCH_EFFECT_BOMB_CROSS));
    EXPECT_EQ(layerName(token->payloadLayer()), "match3/tokens/payloads/bomb-c");
    // The payload is already "treat" here, yet setting it again has to bring its layer back over
    // the bomb's. A shortcut for unchanged values, such as the lock count has, would leave the
    // bomb showing.
    token->setPayload(std::string("treat"));
    EXPECT_EQ(layerName(token->payloadLayer()), "match3/tokens/payloads/treat");
    token->setPayload(std::string());
    EXPECT_EQ(token->payloadLayer(), nullptr);
}

// Detaching gives the caller the very layer the token used, taken off the stage and made visible
// even though the token is hidden. The payload is cleared with it, and a token without a payload
// gives null.
TEST_F(Match3TokenTest, DetachPayloadHandsTheLayerOverOrNothing) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    board->resize(64, 64);
    const auto token = placeToken(*board, 0, 0);
    EXPECT_EQ(token->detachPayload(), nullptr);
    token->setPayload(std::string("treat"));
    token->setVisible(false);
    // The pointer is copied first because detaching empties the token's own field.
    const auto layer = token->payloadLayer();
    EXPECT_GE(indexOf(layer.get()), 0);
    EXPECT_EQ(token->detachPayload(), layer);
    EXPECT_EQ(token->payload(), std::nullopt);
    EXPECT_EQ(token->payloadLayer(), nullptr);
    EXPECT_TRUE(layer->visible());
    EXPECT_EQ(layer->parent(), nullptr);
    // No longer the token's: it does not follow the token any more.
    token->offsetPosition(10, 0);
    EXPECT_EQ(layer->x(), 0);
}

TEST_F(Match3TokenTest, TokensRoundTheirSizeDownToEightsAndLayersSitOnWholePixels) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    board->reposition(100, 0);
    board->resize(75, 75);
    const auto token = placeToken(*board, 0, 0);
    token->setBackgroundImageName(std::string("glow"));
    token->setOverlayImageName(std::string("hint"));
    // 75 rounded down to a multiple of 8 is 72. The 3 pixels left over are split evenly, which
    // puts the token at 100 + 1.5 = 101.5, and its layers drop the half and sit at 101.
    EXPECT_EQ(token->staticWidth(), 72);
    EXPECT_EQ(token->staticHeight(), 72);
    EXPECT_DOUBLE_EQ(token->x(), 101.5);
    EXPECT_EQ(token->backgroundLayer()->x(), 101);
    EXPECT_EQ(token->overlayLayer()->x(), 101);
    EXPECT_EQ(token->overlayLayer()->staticWidth(), 72);

    token->resize(64, 64);
    EXPECT_EQ(token->staticWidth(), 64);
    // Rounding goes down even below 8: a width of 7 becomes 0, and a height of 15 becomes 8.
    token->resize(7, 15);
    EXPECT_EQ(token->staticWidth(), 0);
    EXPECT_EQ(token->staticHeight(), 8);
}

// The layers are set in another order than they are stacked, with the overlay early and the
// background last. Their places on the stage must come from the kind of layer, not from the time
// it was set.
TEST_F(Match3TokenTest, LayersFollowTheTokenInLayerOrderOnTheStage) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 2})");
    board->resize(128, 64);
    const auto token = runtime::memory::create<KindToken>();
    token->showKind("bone");
    board->addPiece(token, board->getGridCell(0, 0));
    token->setOverlayImageName(std::string("selected"));
    token->setLockCount(1);
    token->setMatchEffect(std::string("bomb-v"));
    token->setBackgroundImageName(std::string("glow"));
    const int at = indexOf(token.get());
    EXPECT_EQ(indexOf(token->backgroundLayer().get()), at + 1);
    EXPECT_EQ(indexOf(token->imageLayer().get()), at + 2);
    EXPECT_EQ(indexOf(token->payloadLayer().get()), at + 3);
    EXPECT_EQ(indexOf(token->lockLayer().get()), at + 4);
    EXPECT_EQ(indexOf(token->overlayLayer().get()), at + 5);
    EXPECT_EQ(layerName(token->overlayLayer()), "match3/tokens/overlays/selected");

    // Moving with the token: layers are laid out again after every step.
    token->setMovementTypeTweenParams("slide", core::display::MovementParams::timed("linear"));
    board->movePiece(token, board->getGridCell(0, 1), "slide", 1);
    advance(0.5);
    // The cells are 64 wide and the movement is linear over one second, so after half of it the
    // image is at 32.
    EXPECT_EQ(token->imageLayer()->x(), 32);
    advance(0.6);
    EXPECT_EQ(token->imageLayer()->x(), 64);

    // Off the stage the layers go too; back on, they follow again.
    board->removePiece(token, false);
    // Layers are placed on the stage beside the token and not inside it, so leaving the stage has
    // to take them along explicitly.
    token->removeFromParent();
    EXPECT_EQ(token->imageLayer()->parent(), nullptr);
    stage->addChild(token);
    // An overlay five places after the token means that the four other layers are back between
    // them.
    EXPECT_EQ(indexOf(token->overlayLayer().get()), indexOf(token.get()) + 5);
}

TEST_F(Match3TokenTest, TintAndVisibilityReachEveryLayerAndTheReplacement) {
    const auto token = runtime::memory::create<KindToken>();
    token->showKind("bone");
    token->setBackgroundImageName(std::string("glow"));
    const auto replacement = makeToken();
    // Set before the tint, so that the tint has a replacement to be passed on to.
    token->setReplaceToken(replacement);
    token->setTint(1, 0, 0, 0.5);
    EXPECT_EQ(token->imageLayer()->colorTransform().greenMultiplier, 0);
    EXPECT_EQ(token->backgroundLayer()->colorTransform().alphaMultiplier, 0.5);
    EXPECT_EQ(replacement->colorTransform().greenMultiplier, 0);
    token->setVisible(false);
    EXPECT_FALSE(token->imageLayer()->visible());
    // A layer set later takes the token's visibility.
    token->setOverlayImageName(std::string("hint"));
    EXPECT_FALSE(token->overlayLayer()->visible());
}

TEST_F(Match3TokenTest, ReplacementsAreReleasedWhenReplacedButNotOnceTaken) {
    const auto token = makeToken();
    const auto first = makeToken();
    const auto second = makeToken();
    // The overlay serves as a marker: a token that is shut down loses its layers, so a missing
    // overlay tells that the token was released.
    first->setOverlayImageName(std::string("hint"));
    token->setReplaceToken(first);
    token->setReplaceToken(second);
    // Released, and so shut down: its layers are gone.
    EXPECT_EQ(first->overlayLayer(), nullptr);
    // Taking the replacement empties the field and leaves the token to the caller. The reset below
    // therefore finds nothing to release, and the overlay of `second` survives it.
    EXPECT_EQ(token->takeReplaceToken(), second);
    EXPECT_EQ(token->replaceToken(), nullptr);
    second->setOverlayImageName(std::string("hint"));
    token->reset();
    EXPECT_NE(second->overlayLayer(), nullptr);
}

// Reset brings back the values of a fresh token but keeps the image, so a token of a kind still
// shows it afterwards. Only shutdown drops the image too. A new field or layer on the token needs
// its own line in reset, or it carries over into the next use.
TEST_F(Match3TokenTest, ResetKeepsOnlyTheImageLayer) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    const auto token = runtime::memory::create<KindToken>();
    token->showKind("bone");
    board->addPiece(token, board->getGridCell(0, 0));
    token->setBackgroundImageName(std::string("glow"));
    token->setLockCount(1);
    token->setMatchEffect(std::string("bomb-c"));
    token->setOverlayImageName(std::string("hint"));
    token->cascade = false;
    token->scoreH = 30;
    token->setTint(0.5, 0.5, 0.5);
    token->setVisible(false);

    // The token leaves the grid before it is reset, and false lets it go on being used after the
    // removal.
    board->removePiece(token, false);
    token->reset();
    EXPECT_NE(token->imageLayer(), nullptr);
    EXPECT_EQ(token->backgroundLayer(), nullptr);
    EXPECT_EQ(token->payloadLayer(), nullptr);
    EXPECT_EQ(token->lockLayer(), nullptr);
    EXPECT_EQ(token->overlayLayer(), nullptr);
    EXPECT_EQ(token->lockCount(), -1);
    EXPECT_EQ(token->matchEffect(), std::nullopt);
    EXPECT_TRUE(token->cascade);
    EXPECT_EQ(token->scoreH, 0);
    EXPECT_TRUE(token->visible());
    EXPECT_EQ(token->colorTransform().redMultiplier, 1);
    EXPECT_EQ(token->parent(), nullptr);

    token->shutdown();
    EXPECT_EQ(token->imageLayer(), nullptr);
}

TEST_F(Match3TokenTest, OnABoardTokensFallSlideAndSwapByTheirMovements) {
    auto board = makeBoard(R"({"numRows": 2, "numCols": 2})");
    board->resize(128, 128);
    const auto a = placeToken(*board, 0, 0);
    const auto b = placeToken(*board, 0, 1);
    board->swapPieces(a, b, Match3Token::MOVEMENT_SWAP);
    // A swap takes 0.2 seconds: at 0.1 the token is half way across its 64 pixels, and the 0.11
    // below carries it just past the end.
    advance(0.1);
    EXPECT_TRUE(a->isMoving());
    // Eased in and out: half way at half time.
    EXPECT_NEAR(a->x(), 32, 1e-6);
    advance(0.11);
    EXPECT_FALSE(a->isMoving());
    EXPECT_EQ(a->x(), 64);

    board->movePiece(a, board->getGridCell(1, 1), Match3Token::MOVEMENT_FALL, 1);
    advance(0.5);
    // Quadratic ease-in: a quarter of the way at half time.
    EXPECT_NEAR(a->y(), 16, 1e-6);
    advance(0.6);
    EXPECT_EQ(a->y(), 64);
    // The swap has put `b` in column 0, so the way to row 1 is straight down. This movement has no
    // easing: half the time gives half of 64.
    board->movePiece(b, board->getGridCell(1, 0), Match3Token::MOVEMENT_STRAIGHT, 1);
    advance(0.5);
    EXPECT_NEAR(b->y(), 32, 1e-6);
}

// Destroying a token is enough by itself: the grid sends its removal notice once, the cell is
// emptied, and the lost overlay shows that the token was shut down.
TEST_F(Match3TokenTest, DestroyRemovesTheTokenFromItsGridAndReleasesIt) {
    auto board = makeBoard(R"({"numRows": 1, "numCols": 1})");
    const auto token = placeToken(*board, 0, 0);
    Match3SignalLog log;
    log.listen(*board, GameGridSignals::REMOVE_PIECE);
    token->setOverlayImageName(std::string("hint"));
    token->destroy();
    EXPECT_EQ(log.entries, std::vector<std::string>{"removePiece"});
    EXPECT_EQ(board->getGridCell(0, 0)->piece(), nullptr);
    EXPECT_EQ(token->overlayLayer(), nullptr);
}

} // namespace
} // namespace modules::match3::testing
