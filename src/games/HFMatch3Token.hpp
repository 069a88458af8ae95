#pragma once

#include "core/memory/IPoolable.hpp"
#include "modules/match3/Match3Token.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace games {

// The game's token: a kind ("meat", "dig/zevuv") shown as "match3/tokens/" followed by the kind, that
// matches tokens of its kind and, once matched, stays on the board a moment under the "matched"
// overlay before it may leave. Tokens are pooled by kind and keep their kind's picture while pooled,
// so that a fill or a bomb builds no view.
class HFMatch3Token : public modules::match3::Match3Token, public core::memory::IPoolable {
public:
    static constexpr std::string_view TOKENS_FOLDER = "match3/tokens/";
    // Milliseconds from being matched to being ready to leave the board, directly and in a cascade.
    static constexpr double TIME_MS_TO_DESTROY = 500;
    static constexpr double TIME_MS_TO_DESTROY_CASCADE = 300;
    // The destroy time of a token that was not matched.
    static constexpr double NEVER = 2147483647;

    static constexpr std::string_view OVERLAY_MATCHED = "matched";
    static constexpr std::string_view OVERLAY_SELECTED = "selected";
    static constexpr std::string_view OVERLAY_HINT = "hint";

    // The token of that kind released last, or a new one.
    static std::shared_ptr<HFMatch3Token> acquire(std::string_view kind);

    const std::string& type() const { return _type; }
    // Shows the kind's picture as the token's image; a token of that kind already shows it.
    void setType(std::string_view kind);

    std::optional<std::string_view> poolKey() const override { return _type; }
    std::string description() const override { return name(); }
    // The engine token's reset, then never to be destroyed; the kind and its picture stay.
    void reset() override;
    void shutdown() override { Match3Token::shutdown(); }
    // Back to the pool of its kind.
    void release() override;

    // A token already matched keeps its first destroy time; one that becomes matched shows "matched"
    // and may leave the board 300 ms later in a cascade, 500 ms otherwise.
    void setMatched(bool matched) override;
    bool readyToDestroy() const override;
    // Milliseconds on the clock; NEVER until matched.
    double destroyTimeMs() const { return _destroyTimeMs; }

    // A token of match type "none" never matches.
    bool canMatch() override;
    // Match type "same": the other is a token of the same kind that can be part of a match.
    bool isMatch(const Match3Token& other) const override;

    // A pooled overlay of that name; none or "" for none. The overlay shown before goes back to its
    // pool.
    void setOverlayImageName(const std::optional<std::string>& name) override;
    const std::optional<std::string>& overlayImageName() const { return _overlayName; }

protected:
    friend class runtime::memory::Construction;

    explicit HFMatch3Token(std::string_view kind)
        : _type(kind) {}
    // The engine token's construction, then the kind's picture.
    void initialize() override;

private:
    // How long a matched token waits before it may leave.
    double destroyDelayMs() const { return cascade ? TIME_MS_TO_DESTROY_CASCADE : TIME_MS_TO_DESTROY; }
    void showType();

    std::string _type;
    double _destroyTimeMs = NEVER;
    std::optional<std::string> _overlayName;
};

using HFMatch3TokenPtr = std::shared_ptr<HFMatch3Token>;

} // namespace games
