#include "BoundedRun.hpp"
#include "ResourceTestSupport.hpp"
#include "core/resource/MovieResource.hpp"
#include "core/resource/VectorMovie.hpp"

#include <fstream>
#include <sstream>

namespace resource_test {
namespace {

using OverrideAttackTest = ResourceTest;

std::string svgFixture(const std::string& name) {
    std::ifstream file(std::string(SNOUTWICK_TEST_DIR) + "/runtime/SvgFixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A picture override of a few hundred bytes that asks librsvg for gigabytes while its bounds are
// measured, or while it is drawn at the size of its frame: loaded, measured and drawn within a few
// hundred megabytes.
TEST_F(OverrideAttackTest, FilteredPictureOverridesAreMeasuredAndDrawnInBoundedMemory) {
    struct Attack {
        const char* label;
        std::string svg;
    };
    const Attack attacks[] = {
        {"a blur over a large view box", svgFixture("blur-bomb.svg")},
        {"a blur over a large size",
         R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="20000"><filter id="b">)svg"
         R"svg(<feGaussianBlur stdDeviation="999"/></filter><rect width="20000" height="20000" filter="url(#b)"/></svg>)svg"},
        {"a style's blur", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9000 9000">)svg"
                           R"svg(<rect width="9000" height="9000" style="filter:blur(5px)"/></svg>)svg"},
    };
    Resource::setAllowOverrides(true);
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.label);
        ASSERT_LT(attack.svg.size(), 300u);
        const auto name = uniqueName("bomb");
        writeOverride("images/" + name + ".svg", attack.svg);
        const BoundedRunResult run = runBounded(
            [&] {
                auto movie = MovieResource::register_(name, contentClass("image.svg", WIDE_INK_SVG));
                drain();
                const auto picture = std::dynamic_pointer_cast<VectorMovie>(movie->movie());
                const bool measured = movie->source() == Resource::SOURCE_OVERRIDEURL && picture &&
                                      !movie->contentBounds().isEmpty();
                // Drawn at the size of its frame, as a view showing it whole would ask for.
                const auto& frame = picture->document()->frame();
                picture->document()->render(frame, 1);
                if (!measured) {
                    std::_Exit(2);
                }
            },
            2048);
        EXPECT_TRUE(run.finished);
        EXPECT_GE(run.growthMegabytes, 0);
        EXPECT_LT(run.growthMegabytes, 400);
    }
}

} // namespace
} // namespace resource_test
