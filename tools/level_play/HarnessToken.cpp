/*
 * Pooled tokens, each bound to one kind that serves as pool key, picture name and matching rule.
 */
#include "HarnessToken.hpp"

#include "core/memory/Pool.hpp"

namespace levelplay {

HarnessTokenPtr HarnessToken::acquire(std::string_view kind) {
    // The kind is passed twice, as the pool key and as the constructor's argument.
    return core::memory::Pool::acquire<HarnessToken>(kind, kind);
}

void HarnessToken::initialize() {
    Match3Token::initialize();
    setImage(newLayer(std::string(IMAGE_FOLDER) + _kind));
}

bool HarnessToken::isMatch(const Match3Token& other) const {
    if (matchType() != MATCH_TYPE_SAME) {
        return Match3Token::isMatch(other);
    }
    // A token of another class casts to null and so never matches.
    const auto* same = dynamic_cast<const HarnessToken*>(&other);
    return same != nullptr && same->_kind == _kind;
}

void HarnessToken::release() {
    core::memory::Pool::release(sharedAs<HarnessToken>());
}

} // namespace levelplay
