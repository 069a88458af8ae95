// Mark lookup, literal marks and points on boxes, mirrored or not.
#include "core/cutscene/MarkTable.hpp"

#include "core/cutscene/MarkDefinition.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace core::cutscene {
namespace {

using Json = nlohmann::ordered_json;

// An empty x or y means that the mark says nothing about that axis, which is different from a
// position of 0.
struct LookupCase {
    const char* name;
    std::optional<double> x;
    std::optional<double> y;
};

// The order is: own marks, the table's marks, a literal of exactly two parts, then the own
// "default". "loose" is found among the own marks, so it does not fall back to "default" although
// its value gives no position.
TEST(MarkTableTest, LooksUpOwnMarksThenDefaultsThenLiteralsThenDefault) {
    const MarkTable own =
        MarkTable::read(Json::parse(R"({"center": [0.1, 0.2], "default": [0.675, 0.85, true],
                                                          "uppercenter": [0.5, 0.25], "loose": "x"})"));
    // clang-format off
    const LookupCase cases[] = {
        {"center",          0.1,  0.2},           // the context's own mark shadows the table's
        {"bottomright",     1.0,  1.0},
        {"uppercenter",     0.5,  0.25},
        {"[0.5,0.7]",       0.5,  0.7},
        {"[ 2 , 5 ]",       2.0,  5.0},
        {"[0.5,low]",       0.5,  std::nullopt},  // a part that is no number leaves its axis alone
        {"[,]",             std::nullopt, std::nullopt},
        {"[1,2,3]",         0.675, 0.85},         // three parts read as "default"
        {"[0.5]",           0.675, 0.85},
        {"offtopleft",      0.675, 0.85},
        {"loose",           std::nullopt, std::nullopt},
        {"Center",          0.675, 0.85},         // names are case-sensitive
    };
    // clang-format on
    for (const LookupCase& c : cases) {
        const MarkDefinition mark = MarkTable::lookup(c.name, own, MarkTable::base());
        EXPECT_EQ(mark.x, c.x) << c.name;
        EXPECT_EQ(mark.y, c.y) << c.name;
    }
}

// With no own marks to fall back on, an unknown name ends at the table's middle, 0.5 and 0.5.
TEST(MarkTableTest, WithoutAnOwnDefaultTheTablesCentreIsUsed) {
    const MarkDefinition mark = MarkTable::lookup("nowhere", MarkTable(), MarkTable::base());
    EXPECT_EQ(mark.x, 0.5);
    EXPECT_EQ(mark.y, 0.5);
    EXPECT_EQ(MarkTable::lookup("center", MarkTable(), MarkTable::base()).x, 0.5);
}

// On a box 200 wide the flagged mark lies at 0.675 * 200 = 135, and mirrored at (1 - 0.675) * 200
// = 65. The height is never mirrored.
TEST(MarkTableTest, PointsOnABoxMirrorOnlyFlaggedMarks) {
    const MarkDefinition flagged = MarkDefinition::read(Json::parse("[0.675, 0.85, true]"));
    const MarkDefinition plain = MarkDefinition::read(Json::parse("[0.675, 0.85, 1]"));
    EXPECT_EQ(flagged.pointOn(200, 100), (MarkPoint{135, 85}));
    EXPECT_EQ(flagged.pointOn(200, 100, true), (MarkPoint{65, 85}));
    EXPECT_EQ(plain.pointOn(200, 100, true), (MarkPoint{135, 85})) << "only a true third entry mirrors";

    const double unknown = std::numeric_limits<double>::quiet_NaN();
    // A size that is not a number leaves only its own axis without a position; the other is still
    // worked out as 0.85 * 100 = 85.
    EXPECT_EQ(flagged.pointOn(unknown, 100), (MarkPoint{std::nullopt, 85}));
    EXPECT_EQ(MarkDefinition::read(Json::parse(R"(["a", 1])")).pointOn(10, 10),
              (MarkPoint{std::nullopt, 10}));
    EXPECT_EQ(MarkDefinition::read(Json::parse("null")).pointOn(10, 10), MarkPoint{});
}

} // namespace
} // namespace core::cutscene
