/*
 * Keeps a token's match state and stacks up to five sprites over it. The sprites are stage
 * siblings of the token and not its children, so changes of stage, size, position, visibility and
 * tint are handed on to them here. New sprites enter their slots through replaceLayer, which
 * disposes of the old one and fits the new one in. In setMatched a lock absorbs the match first,
 * and only a token without one becomes matched and sends TOKEN_MATCHED. reset clears the state and
 * the layers but leaves the main image in place.
 */
#include "modules/match3/Match3Token.hpp"

#include "core/audio/Sound.hpp"
#include "core/display/Image.hpp"
#include "core/gamegrid/GameGrid.hpp"
#include "core/gamegrid/GameGridCell.hpp"
#include "modules/match3/Match3Board.hpp"
#include "modules/match3/Match3Event.hpp"
#include "modules/match3/Match3Signals.hpp"
#include "modules/match3/Match3Square.hpp"
#include "runtime/errors/Assert.hpp"

#include <cmath>

namespace modules::match3 {

namespace {

using core::display::MovementParams;

// One entry per movement for every token: entering them allocates nothing once made.
const std::shared_ptr<MovementParams>& movement(std::string_view type) {
    // These three objects are shared by all tokens, so changing one changes that movement for
    // every token. A name that is neither fall nor straight gets the swap.
    static const auto fall = MovementParams::timed("easeInQuad");
    static const auto straight = MovementParams::timed("linear");
    static const auto swap = MovementParams::timed("easeInOutCubic", Match3Token::SWAP_TIME);
    return type == Match3Token::MOVEMENT_FALL       ? fall
           : type == Match3Token::MOVEMENT_STRAIGHT ? straight
                                                    : swap;
}

bool isNamed(const std::optional<std::string>& name) {
    return name && !name->empty();
}

// NaN stands for a size not set yet; taken as 0, it keeps the layout sums from becoming NaN.
double sizeOrZero(double size) {
    return std::isnan(size) ? 0 : size;
}

} // namespace

void Match3Token::initialize() {
    GameGridPiece::initialize();
    signalsCreate(Match3Signals::TOKEN_UNLOCKED, Match3Signals::TOKEN_MATCHED);
}

void Match3Token::reset() {
    GameGridPiece::reset();
    // Tint and visibility are reset while the replacement and the layers are still attached,
    // because setTint reaches both and setVisible the layers. The overlay, which is released and
    // not shut down, thus leaves with the default tint.
    setTint();
    setVisible(true);
    if (const TokenPtr held = std::exchange(_replaceToken, nullptr)) {
        held->release();
    }
    clearLayers();
    _matchType = MATCH_TYPE_DEFAULT;
    _matchEffect.reset();
    _payload.reset();
    // With -1 here, a following setLockCount(0) passes the equality check but sends no unlock, as
    // the previous count was not above 0.
    _lockCount = -1;
    _matched = false;
    cascade = true;
    suppressFloater = false;
    scoreH = scoreV = scoreDU = scoreDD = scoreSM = 0;
}

// _image is not among these, so it survives a reset and is taken down in shutdown.
void Match3Token::clearLayers() {
    replaceLayer(_background, nullptr, false);
    replaceLayer(_payloadLayer, nullptr, false);
    replaceLayer(_lock, nullptr, false);
    replaceLayer(_overlay, nullptr, true);
}

void Match3Token::shutdown() {
    const auto keep = sharedAs<Match3Token>();
    setImage(nullptr);
    GameGridPiece::shutdown();
}

std::shared_ptr<Match3Square> Match3Token::square() const {
    return std::dynamic_pointer_cast<Match3Square>(cell());
}

Match3Token::SpritePtr Match3Token::newLayer(const std::string& imageName) {
    return runtime::memory::create<core::display::Image>(imageName, core::display::Image::SCALE_MODE_FIT,
                                                         true);
}

// Effect and payload draw in the same slot, so the later one takes the place of the other's
// picture. Clearing an effect that was never set leaves a payload's picture alone.
void Match3Token::setMatchEffect(std::optional<std::string> effect) {
    if (_matchEffect) {
        setPayloadImage(nullptr);
    }
    _matchEffect = std::move(effect);
    if (_matchEffect) {
        setPayloadImage(newLayer(std::string(PAYLOADS_FOLDER) + *_matchEffect));
    }
}

void Match3Token::setPayload(std::optional<std::string> payload) {
    if (_payload) {
        setPayloadImage(nullptr);
    }
    _payload = std::move(payload);
    if (isNamed(_payload)) {
        setPayloadImage(newLayer(std::string(PAYLOADS_FOLDER) + *_payload));
    }
}

Match3Token::SpritePtr Match3Token::detachPayload() {
    // Unlike setPayloadImage(nullptr), this doesn't shut the sprite down: it comes off the stage,
    // turned visible, and goes to the caller.
    _payload.reset();
    SpritePtr layer = std::exchange(_payloadLayer, nullptr);
    if (layer) {
        layer->setVisible(true);
        layer->removeFromParent();
    }
    return layer;
}

void Match3Token::setLockCount(int count) {
    if (count == _lockCount) {
        return;
    }
    const int previous = _lockCount;
    _lockCount = count;
    setLockImage(count != 0 ? newLayer(std::string(LOCK_OVERLAY_PREFIX) + std::to_string(count)) : nullptr);
    // Going from 2 to 1 only changes the picture; 1 to 0 removes it and sends TOKEN_UNLOCKED.
    if (count == 0 && previous > 0) {
        dispatchMatch3Event(Match3Signals::TOKEN_UNLOCKED);
    }
}

// With a lock count of 2, the first two matches use up the locks and the third marks the token.
// Once it is marked, canMatch is false, so a later call with false returns early and the mark
// stays until reset.
void Match3Token::setMatched(bool matched) {
    const auto keep = sharedAs<Match3Token>();
    if (!canMatch()) {
        return;
    }
    if (_lockCount > 0) {
        // The lock takes the match: the token stays as it is, one lock lighter.
        setLockCount(_lockCount - 1);
        core::audio::Sound::playAsSfx(_lockCount > 0 ? "match3/token/lock-reduced" : "match3/token/unlocked");
        return;
    }
    if (matched == _matched) {
        return;
    }
    // The mark is set before the deselection and the signal, so handlers of either find the token
    // matched. The square's lock counts down on this signal.
    _matched = matched;
    if (isSelected()) {
        deselect();
    }
    dispatchMatch3Event(Match3Signals::TOKEN_MATCHED);
}

void Match3Token::destroy() {
    const auto keep = sharedAs<Match3Token>();
    const auto owner = grid();
    if (SNOUTWICK_ASSERT(owner != nullptr, "a token is destroyed from its grid")) {
        owner->removePiece(keep, true);
    }
}

// The token holds its replacement until takeReplaceToken hands it over; one pushed out by another,
// or still held at reset, is released.
void Match3Token::setReplaceToken(TokenPtr token) {
    if (_replaceToken && _replaceToken != token) {
        _replaceToken->release();
    }
    _replaceToken = std::move(token);
}

Match3Token::TokenPtr Match3Token::takeReplaceToken() {
    return std::exchange(_replaceToken, nullptr);
}

void Match3Token::setBackgroundImageName(const std::optional<std::string>& name) {
    setBackgroundImage(isNamed(name) ? newLayer(std::string(BACKGROUNDS_FOLDER) + *name) : nullptr);
}

void Match3Token::setOverlayImageName(const std::optional<std::string>& name) {
    setOverlayImage(isNamed(name) ? newLayer(std::string(OVERLAYS_FOLDER) + *name) : nullptr);
}

void Match3Token::setBackgroundImage(SpritePtr layer) {
    replaceLayer(_background, std::move(layer), false);
}

void Match3Token::setImage(SpritePtr layer) {
    replaceLayer(_image, std::move(layer), false);
}

void Match3Token::setPayloadImage(SpritePtr layer) {
    replaceLayer(_payloadLayer, std::move(layer), false);
}

void Match3Token::setLockImage(SpritePtr layer) {
    replaceLayer(_lock, std::move(layer), false);
}

void Match3Token::setOverlayImage(SpritePtr layer) {
    replaceLayer(_overlay, std::move(layer), true);
}

void Match3Token::replaceLayer(SpritePtr& slot, SpritePtr layer, bool releaseOld) {
    // Setting the sprite already in the slot must do nothing, or it would be disposed of and then
    // used.
    if (slot == layer) {
        return;
    }
    if (const SpritePtr old = std::exchange(slot, nullptr)) {
        // Overlays are released and the other layers shut down; clearLayers and setOverlayImage
        // have to agree on this.
        if (releaseOld) {
            old->release();
        } else {
            old->shutdown();
        }
    }
    slot = std::move(layer);
    if (slot) {
        slot->setVisible(visible());
        addChildrenToStage();
        layoutChildren();
    }
}

// Goes from back to front and skips empty slots. addChildrenToStage repeats the list, so a new
// layer has to be added to both.
template <class Visit>
void Match3Token::forEachLayer(Visit&& visit) const {
    for (const SpritePtr* layer : {&_background, &_image, &_payloadLayer, &_lock, &_overlay}) {
        if (*layer) {
            visit(**layer);
        }
    }
}

void Match3Token::addChildrenToStage() {
    runtime::display::DisplayObjectContainer* container = parent();
    if (container == nullptr || stage() == nullptr) {
        return;
    }
    // For a token at index 4 with a background, an image and a lock, these go to 5, 6 and 7; an
    // empty slot uses up no index.
    int index = container->getChildIndex(this);
    for (const SpritePtr* layer : {&_background, &_image, &_payloadLayer, &_lock, &_overlay}) {
        if (*layer) {
            container->addChildAt(*layer, ++index);
        }
    }
}

void Match3Token::layoutChildren() {
    if (!std::isnan(staticWidth())) {
        resize(staticWidth(), staticHeight());
    }
}

void Match3Token::addedToStageHandler(Event* event) {
    GameGridPiece::addedToStageHandler(event);
    addChildrenToStage();
}

void Match3Token::removedFromStageHandler(Event* event) {
    // Being siblings, the layers would stay on the stage when the token leaves it.
    forEachLayer([](core::display::Sprite& layer) { layer.removeFromParent(); });
    GameGridPiece::removedFromStageHandler(event);
}

// Sizes round down to a multiple of 8: 61.7 becomes 61 and then 56, while 7 or NaN gives 0.
void Match3Token::resize(double width, double height) {
    const double wholeWidth = std::trunc(sizeOrZero(width));
    const double wholeHeight = std::trunc(sizeOrZero(height));
    GameGridPiece::resize(std::floor(wholeWidth / 8) * 8, std::floor(wholeHeight / 8) * 8);
}

void Match3Token::resizeChildren() {
    const double width = staticWidth();
    const double height = staticHeight();
    forEachLayer([&](core::display::Sprite& layer) {
        if (&layer == _payloadLayer.get()) {
            layer.resize(std::floor(width * PAYLOAD_SCALE), std::floor(height * PAYLOAD_SCALE));
        } else {
            layer.resize(width, height);
        }
    });
}

void Match3Token::repositionChildren() {
    // Layers sit on whole pixels while the token itself moves through fractional positions.
    const double originX = std::trunc(x());
    const double originY = std::trunc(y());
    const double width = sizeOrZero(staticWidth());
    const double height = sizeOrZero(staticHeight());
    forEachLayer([&](core::display::Sprite& layer) {
        const double layerWidth = sizeOrZero(layer.staticWidth());
        const double layerHeight = sizeOrZero(layer.staticHeight());
        // The payload sits in the lower left corner and the other layers are centred: in a token
        // 56 wide at x 10.7, a layer 40 wide lands at 10 + 8 = 18.
        if (&layer == _payloadLayer.get()) {
            layer.reposition(originX, originY + height - layerHeight);
        } else {
            layer.reposition(originX + (width - layerWidth) / 2, originY + (height - layerHeight) / 2);
        }
    });
}

void Match3Token::offsetPositionChildren(double dx, double dy) {
    forEachLayer([&](core::display::Sprite& layer) { layer.offsetPosition(dx, dy); });
}

void Match3Token::setVisible(bool visible) {
    if (visible == this->visible()) {
        return;
    }
    forEachLayer([&](core::display::Sprite& layer) { layer.setVisible(visible); });
    GameGridPiece::setVisible(visible);
}

void Match3Token::setTint(double r, double g, double b, double a) {
    if (_replaceToken) {
        _replaceToken->setTint(r, g, b, a);
    }
    forEachLayer([&](core::display::Sprite& layer) { layer.setTint(r, g, b, a); });
    GameGridPiece::setTint(r, g, b, a);
}

void Match3Token::setGrid(const std::shared_ptr<core::gamegrid::GameGrid>& grid) {
    GameGridPiece::setGrid(grid);
    for (const std::string_view type : {MOVEMENT_FALL, MOVEMENT_STRAIGHT, MOVEMENT_SWAP}) {
        setMovementTypeTweenParams(type, movement(type));
    }
}

bool Match3Token::canSelect() {
    return !_matched && !isMoving();
}

bool Match3Token::canMatch() {
    return !_matched && !isMoving();
}

// The other token is not looked at. The streak walk asks its start token, so with this rule a
// start of MATCH_TYPE_ALL accepts whatever follows, and a start of another type accepts nothing.
bool Match3Token::isMatch(const Match3Token&) const {
    return _matchType == MATCH_TYPE_ALL;
}

// The type has to be one of the signals created in initialize.
void Match3Token::dispatchMatch3Event(std::string_view type) {
    Match3Event::send(signal(type), type, [&](Match3Event& event) {
        event.board = std::dynamic_pointer_cast<Match3Board>(grid());
        event.square = square();
        event.token = sharedAs<Match3Token>();
        event.duration = 0;
    });
}

} // namespace modules::match3
