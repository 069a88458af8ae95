// Scene and element definition documents: registration, colours, key order, and what is ignored.
#include "core/cutscene/CutsceneColor.hpp"
#include "core/cutscene/CutsceneDef.hpp"
#include "core/cutscene/CutsceneElementResource.hpp"
#include "core/cutscene/CutsceneResource.hpp"
#include "core/resource/ResourceTestSupport.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace core::cutscene {
namespace {

using Json = nlohmann::ordered_json;

// Gives each test freshly named resources. Both helpers drain the pending work before returning
// the name, so the document can be asked for straight away.
class CutsceneDocumentTest : public resource_test::ResourceTest {
protected:
    std::string registerScene(const std::string& stem, const std::string& text) {
        // The unique name keeps registrations apart, since they are made through static functions
        // and the same stem is used more than once.
        const std::string name = uniqueName(stem);
        CutsceneResource::register_(name, resource_test::textClass(text));
        drain();
        return name;
    }
    std::string registerElement(const std::string& stem, const std::string& text) {
        const std::string name = uniqueName(stem);
        CutsceneElementResource::register_(name, resource_test::textClass(text));
        drain();
        return name;
    }
};

// One JSON text and the colour it must give; an empty optional means that the value is no colour
// at all.
struct ColorCase {
    const char* json;
    std::optional<CutsceneColor> expected;
};

// A number keeps its low 24 bits, so 16777217 (0x1000001) gives 0x000001. List entries are clamped
// to 0..255 and truncated, so [300, -4, 12.9] gives 0xFF000C. Missing or non-numeric channels
// count as 0 and a missing or non-numeric alpha as 1, while entries past the fourth are ignored.
// Text, objects and booleans give no colour.
TEST(CutsceneColorTest, ReadsNumbersAndLists) {
    // clang-format off
    const ColorCase cases[] = {
        {"8832244",                  CutsceneColor{0x86C4F4, 1}},
        {"[134, 196, 244]",          CutsceneColor{0x86C4F4, 1}},
        {"[134, 196, 244, 0.2]",     CutsceneColor{0x86C4F4, 0.2}},
        {"[0, 0, 0, 0]",             CutsceneColor{0x000000, 0}},
        {"[1, 2, 3, 0.5, 99]",       CutsceneColor{0x010203, 0.5}},
        {"[300, -4, 12.9]",          CutsceneColor{0xFF000C, 1}},
        {"[\"red\", null, 7]",       CutsceneColor{0x000007, 1}},
        {"[255]",                    CutsceneColor{0xFF0000, 1}},
        {"[]",                       CutsceneColor{0x000000, 1}},
        {"[1, 2, 3, \"half\"]",      CutsceneColor{0x010203, 1}},
        {"16777217",                 CutsceneColor{0x000001, 1}},
        {"\"0xFF0000\"",             std::nullopt},
        {"{\"r\": 1}",               std::nullopt},
        {"true",                     std::nullopt},
    };
    // clang-format on
    for (const ColorCase& c : cases) {
        // Compares the optionals as a whole, so a rejected value and a black one are told apart.
        EXPECT_EQ(CutsceneColor::read(Json::parse(c.json)), c.expected) << c.json;
    }
}

TEST_F(CutsceneDocumentTest, RecordsKeepTheDocumentsOrderAndSkipWhatShowsNothing) {
    // The keys are deliberately out of alphabetical order, which a sorting JSON type would hide.
    // "Broken", "Empty" and "ghost" have neither picture nor colour and must vanish, while "named"
    // survives through its colour.
    const std::string name = registerScene("order", R"({
        "stage": {"color": [134, 196, 244, 0.2], "marks": {"boardOrigin": [0.75, 0.35]}},
        "backdrops": {"Sky": {"color": 255}, "Broken": 3, "Empty": {}, "Book": {"imageName": "book"}},
        "actors": {
            "zeta": {"imageName": "z", "imageScaleMode": "stretch", "reflectX": true, "scaleX": 0.1, "scaleY": 0.2,
                     "marks": {"0,0": [2, 2]}, "scaleMax": 3},
            "alpha": {"color": [1, 2, 3, 0.5]},
            "ghost": {"scaleX": 0.5},
            "named": {"imageName": 7, "color": 9}
        },
        "elements": {"Dialog": {"elementName": "info-dialog", "reflectX": true}, "Bare": {}, "Odd": "x"},
        "script": ["move zeta center", 12, null, "end"]
    })");
    const auto definition = CutsceneResource::getCutsceneDefinition(name);
    ASSERT_TRUE(definition);

    EXPECT_EQ(definition->stage().color, 0x86C4F4u);
    EXPECT_EQ(definition->stage().alpha, 1) << "the fourth entry counts only for pictures and boxes";
    ASSERT_TRUE(definition->stage().marks.find("boardOrigin"));
    EXPECT_EQ(definition->stage().marks.find("boardOrigin")->x, 0.75);

    ASSERT_EQ(definition->backdrops().size(), 2u);
    EXPECT_EQ(definition->backdrops()[0].first, "Sky");
    EXPECT_EQ(definition->backdrops()[0].second.kind, PictureRecord::Kind::Box);
    EXPECT_EQ(definition->backdrops()[1].first, "Book");
    // "fit" is the default, as "Book" gives no scale mode of its own.
    EXPECT_EQ(definition->backdrops()[1].second.imageScaleMode, "fit");

    ASSERT_EQ(definition->actors().size(), 3u);
    EXPECT_EQ(definition->actors()[0].first, "zeta");
    EXPECT_EQ(definition->actors()[1].first, "alpha");
    EXPECT_EQ(definition->actors()[2].first, "named")
        << "a colour stands in for an image name that is no text";
    const ActorRecord& zeta = definition->actors()[0].second;
    EXPECT_EQ(zeta.look.kind, PictureRecord::Kind::Picture);
    EXPECT_EQ(zeta.look.imageScaleMode, "stretch");
    EXPECT_TRUE(zeta.look.reflectX);
    EXPECT_EQ(zeta.scaleX, 0.1);
    EXPECT_EQ(zeta.scaleY, 0.2);
    // A mark name is free text; "0,0" is a key here and not a coordinate pair.
    EXPECT_TRUE(zeta.marks.contains("0,0"));
    const ActorRecord& alpha = definition->actors()[1].second;
    EXPECT_EQ(alpha.look.color, (CutsceneColor{0x010203, 0.5}));
    // An actor without a scale gets 1, unlike an element definition, whose missing scale reads as
    // NaN.
    EXPECT_EQ(alpha.scaleX, 1);

    ASSERT_EQ(definition->elements().size(), 2u);
    EXPECT_EQ(definition->elements()[0].second.elementName, "info-dialog");
    EXPECT_TRUE(definition->elements()[0].second.reflectX);
    // Elements are kept by a different rule from pictures: an empty object stays, with an empty
    // element name, and only the entry that is no object is dropped.
    EXPECT_EQ(definition->elements()[1].second.elementName, "");

    // Entries that are not text become empty lines instead of disappearing, so the lines after
    // them keep their index: "end" stays at index 3.
    EXPECT_EQ(definition->script(), (std::vector<std::string>{"move zeta center", "", "", "end"}));
}

// Covers text that does not parse, valid JSON that is no object, and an object whose members have
// the wrong types. Each case must still give a definition object holding the defaults, not a null
// pointer.
TEST_F(CutsceneDocumentTest, DocumentsThatAreNotSceneObjectsReadAsEmpty) {
    for (const char* text :
         {"not json", "[1, 2]", "\"text\"", "{\"stage\": 4, \"actors\": [], \"script\": {}}"}) {
        const std::string name = registerScene("bad", text);
        const auto definition = CutsceneResource::getCutsceneDefinition(name);
        ASSERT_TRUE(definition) << text;
        EXPECT_EQ(definition->stage().color, 0u) << text;
        EXPECT_EQ(definition->stage().alpha, 1) << text;
        EXPECT_TRUE(definition->actors().empty()) << text;
        EXPECT_TRUE(definition->script().empty()) << text;
    }
}

TEST_F(CutsceneDocumentTest, RegisteringAgainReplacesAndTwoNamesParseTwoCopies) {
    const std::string name = registerScene("again", R"({"script": ["-- first"]})");
    // Registers the same name a second time before anything is drained; the later document must
    // win, and the name must be listed once.
    CutsceneResource::register_(name, resource_test::textClass(R"({"script": ["-- second"]})"));
    const std::string other = uniqueName("again");
    CutsceneResource::register_(other, resource_test::textClass(R"({"script": ["-- second"]})"));
    drain();

    const auto& names = CutsceneResource::getRegisteredCutscenes();
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1);
    EXPECT_TRUE(CutsceneResource::isRegisteredCutscene(name));
    EXPECT_EQ(CutsceneResource::getCutsceneDefinition(name)->script().front(), "-- second");

    const auto first = CutsceneResource::getCutsceneObject(name);
    // Pointer comparison checks identity and the dereferenced comparison below checks content: two
    // names with equal text hold separate but equal documents.
    EXPECT_EQ(first, CutsceneResource::getCutsceneObject(name)) << "the same object on every call";
    EXPECT_NE(first, CutsceneResource::getCutsceneObject(other));
    EXPECT_EQ(*first, *CutsceneResource::getCutsceneObject(other));
}

// The name is unique but never registered, so the lookups must answer null instead of creating an
// entry.
TEST_F(CutsceneDocumentTest, UnregisteredNamesAnswerNothing) {
    const std::string name = uniqueName("nobody");
    EXPECT_FALSE(CutsceneResource::isRegisteredCutscene(name));
    EXPECT_EQ(CutsceneResource::getCutsceneObject(name), nullptr);
    EXPECT_EQ(CutsceneResource::getCutsceneDefinition(name), nullptr);
    EXPECT_EQ(CutsceneElementResource::getCutsceneElementObject(name), nullptr);
    EXPECT_EQ(CutsceneElementResource::getCutsceneElementDefinition(name), nullptr);
}

// One document that sets nearly every field, so that a field read from the wrong key shows up as a
// wrong value.
TEST_F(CutsceneDocumentTest, ElementDefinitionsReadTheirLooksBoxLayerMarksAndCaption) {
    const std::string name = registerElement("tag", R"({
        "states": {"default": {"imageName": "gui/tag", "imageScaleMode": "stretch"}, "red": {"color": [255, 0, 0]},
                   "broken": 5, "blank": {}},
        "scaleX": 0.1, "scaleY": 0.07, "layer": "speech",
        "marks": {"default": [0.675, 0.85, true], "left": [0.0, 0.8]},
        "caption": {"typed": true, "typingRate": 72, "style": "align:left", "gutter": 0.05, "forceSize": true},
        "nametagName": "Zud"
    })");
    const auto definition = CutsceneElementResource::getCutsceneElementDefinition(name);
    ASSERT_TRUE(definition);
    // "broken" is dropped because it is no object, but "blank" is kept although it shows nothing.
    // An element can therefore be switched to an empty look on purpose.
    ASSERT_EQ(definition->states().size(), 3u);
    EXPECT_EQ(definition->states()[0].first, "default");
    EXPECT_EQ(definition->states()[1].second.color.rgb, 0xFF0000u);
    EXPECT_FALSE(definition->states()[2].second.showsSomething());
    EXPECT_EQ(definition->scaleX(), 0.1);
    EXPECT_EQ(definition->scaleY(), 0.07);
    EXPECT_EQ(definition->layer(), "speech");
    ASSERT_TRUE(definition->marks().find("default"));
    EXPECT_TRUE(definition->marks().find("default")->mirror);
    EXPECT_FALSE(definition->marks().find("left")->mirror);
    ASSERT_TRUE(definition->caption());
    EXPECT_TRUE(definition->caption()->typed);
    EXPECT_EQ(definition->caption()->typingRate, 72);
    // The delay was not given, so the optional stays empty, which is distinct from a delay of
    // zero.
    EXPECT_FALSE(definition->caption()->typingDelay);
    EXPECT_EQ(definition->caption()->style, "align:left");
    EXPECT_EQ(definition->caption()->gutter, 0.05);
    EXPECT_TRUE(definition->caption()->forceSize);
    // User properties are read straight from the top level of the document. An unknown key answers
    // JSON null instead of throwing.
    EXPECT_EQ(definition->getUserProp("nametagName"), "Zud");
    EXPECT_TRUE(definition->getUserProp("unknown").is_null());
}

// A missing caption key and an explicit null differ: the first gives a caption record with default
// values, the second gives none. Code that reads the key must keep the two cases apart.
TEST_F(CutsceneDocumentTest, ElementCaptionsDefaultUnlessNull) {
    const auto plain = CutsceneElementResource::getCutsceneElementDefinition(registerElement("plain", "{}"));
    ASSERT_TRUE(plain->caption());
    EXPECT_FALSE(plain->caption()->typed);
    EXPECT_EQ(plain->caption()->style, CaptionRecord::DEFAULT_STYLE);
    // NaN marks a scale that was not set. It has to be tested with isnan, since NaN compares
    // unequal even to itself.
    EXPECT_TRUE(std::isnan(plain->scaleX()));
    EXPECT_EQ(plain->layer(), "elements");

    const auto none = CutsceneElementResource::getCutsceneElementDefinition(
        registerElement("none", R"({"caption": null})"));
    EXPECT_FALSE(none->caption());
}

} // namespace
} // namespace core::cutscene
