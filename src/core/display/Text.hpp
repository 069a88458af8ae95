#pragma once

#include "core/display/TextCacheable.hpp"

namespace core::display {

// The text view: its text in its current style, drawn once per style into a picture through the
// bitmap cache (shared with equal texts when cacheable). Make it with
// runtime::memory::create<Text>(cacheable).
class Text : public TextCacheable {
public:
    static constexpr std::string_view STYLE_DEFAULT = TextBase::STYLE_DEFAULT;

    bool trackGarbage() const override { return true; }

protected:
    friend class runtime::memory::Construction;

    explicit Text(bool cacheable)
        : TextCacheable(cacheable) {}
};

using TextPtr = std::shared_ptr<Text>;

} // namespace core::display
