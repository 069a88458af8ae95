/*
 * Gives match-3 tokens their kind's picture, a pooled life and a short wait between match and
 * removal. Becoming matched sets an overlay and a due time, which readyToDestroy() compares with
 * the clock; reset() clears both for the next use. The kind is also the pool key, so a token whose
 * kind was changed goes back to the pool of its new kind.
 */
#include "games/HFMatch3Token.hpp"

#include "core/memory/Pool.hpp"
#include "games/HFMatch3TokenOverlay.hpp"
#include "runtime/time/Clock.hpp"

namespace games {

std::shared_ptr<HFMatch3Token> HFMatch3Token::acquire(std::string_view kind) {
    return core::memory::Pool::acquire<HFMatch3Token>(kind, kind);
}

void HFMatch3Token::initialize() {
    Match3Token::initialize();
    showType();
}

void HFMatch3Token::setType(std::string_view kind) {
    if (kind == _type && imageLayer()) {
        return;
    }
    _type = kind;
    showType();
}

void HFMatch3Token::showType() {
    setImage(newLayer(std::string(TOKENS_FOLDER) + _type));
}

void HFMatch3Token::reset() {
    Match3Token::reset();
    // The engine's reset has released the overlay.
    _overlayName.reset();
    _destroyTimeMs = NEVER;
}

void HFMatch3Token::release() {
    core::memory::Pool::release(sharedAs<HFMatch3Token>());
}

void HFMatch3Token::setMatched(bool matched) {
    if (matched && this->matched()) {
        return;
    }
    const auto keep = sharedAs<HFMatch3Token>();
    Match3Token::setMatched(matched);
    // The state is read back, so that overlay and due time follow only if the base call left the
    // token matched.
    if (matched && this->matched()) {
        setOverlayImageName(std::string(OVERLAY_MATCHED));
        // Matched at 10000 ms, a token is due at 10500, or at 10300 in a cascade; a repeated call
        // returns early and leaves that time.
        _destroyTimeMs = runtime::time::Clock::current().millisecondsSinceStart() + destroyDelayMs();
    }
}

bool HFMatch3Token::readyToDestroy() const {
    // Asked of matched tokens only, so that a long run never makes a token on the board due.
    return matched() && runtime::time::Clock::current().millisecondsSinceStart() >= _destroyTimeMs;
}

bool HFMatch3Token::canMatch() {
    return matchType() != MATCH_TYPE_NONE && Match3Token::canMatch();
}

bool HFMatch3Token::isMatch(const Match3Token& other) const {
    if (matchType() != MATCH_TYPE_SAME) {
        return Match3Token::isMatch(other);
    }
    const auto* token = dynamic_cast<const HFMatch3Token*>(&other);
    return token != nullptr && token->matchType() != MATCH_TYPE_NONE && token->type() == _type;
}

void HFMatch3Token::setOverlayImageName(const std::optional<std::string>& name) {
    const bool named = name && !name->empty();
    // Nothing to do when the named overlay already shows, or when none is wanted and none is set;
    // a name whose layer is gone is shown anew.
    if (named ? name == _overlayName && overlayLayer() : !_overlayName) {
        return;
    }
    _overlayName = named ? name : std::nullopt;
    setOverlayImage(named ? HFMatch3TokenOverlay::acquire(*name) : nullptr);
}

} // namespace games
