// A token of one kind of the board definition's fill list, shown as "match3/tokens/" + its kind and
// matching the tokens of its kind; pooled by its kind, so that refills make no new views.
#pragma once

#include "core/memory/IPoolable.hpp"
#include "modules/match3/Match3Token.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace levelplay {

class HarnessToken : public modules::match3::Match3Token, public core::memory::IPoolable {
public:
    static constexpr std::string_view IMAGE_FOLDER = "match3/tokens/";

    // A free token of the kind, or a new one.
    static std::shared_ptr<HarnessToken> acquire(std::string_view kind);

    const std::string& kind() const { return _kind; }
    // "same" matches tokens of the same kind; the other match types as the engine's.
    bool isMatch(const Match3Token& other) const override;

    std::optional<std::string_view> poolKey() const override { return _kind; }
    std::string description() const override { return "HarnessToken " + _kind; }
    void reset() override { Match3Token::reset(); }
    void shutdown() override { Match3Token::shutdown(); }
    // Back to the pool of its kind.
    void release() override;

protected:
    friend class runtime::memory::Construction;

    explicit HarnessToken(std::string_view kind)
        : _kind(kind) {}
    // The token's construction, then the picture of its kind.
    void initialize() override;

private:
    std::string _kind;
};

using HarnessTokenPtr = std::shared_ptr<HarnessToken>;

} // namespace levelplay
