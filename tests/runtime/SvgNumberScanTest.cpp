/*
 * Runs small SVG snippets through findOversized and compares the number text it hands back, or
 * nothing, with a table. The cases bracket the limit: 1e7 passes and 1.5e7 is reported. Digits in
 * colours, character references and data URIs do not count.
 */
#include "runtime/svg/SvgNumberScan.hpp"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace runtime::svg {
namespace {

TEST(SvgNumberScan, FindsOnlyNumbersBeyondTheLimit) {
    const struct {
        const char* text;
        // The text comes back as written but without its sign, and a very long one is cut and ends
        // in dots.
        std::optional<std::string> found;
    } cases[] = {
        {"<rect x='10' width='1e7' height='.5'/>", std::nullopt},
        {"<path d='M0,0L1.5e7,3'/>", "1.5e7"},
        {"<circle r='-20000000'/>", "20000000"},
        {"<circle r='2222222222222222222222222222222226'/>", "222222222222222222222222..."},
        {"<rect width='1e400'/>", "1e400"},
        {"<rect width='1e-400'/>", std::nullopt},
        {"<rect fill='#2222222222' id='a'/>", std::nullopt},
        {"<text>&#99999999;</text>", std::nullopt},
        {"<image href='data:image/png;base64,AAAA12345678901234567890AAAA'/>", std::nullopt},
        {"<image href='data:image/png;base64,AAAA' width='99999999'/>", "99999999"},
        {"<g transform='scale(3e8)'/>", "3e8"},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SvgNumberScan::findOversized(c.text), c.found);
    }
}

} // namespace
} // namespace runtime::svg
