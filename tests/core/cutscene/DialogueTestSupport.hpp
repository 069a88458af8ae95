/*
 * Lets a test write a dialogue as script lines, play it on the stage and drive it with taps and
 * keys, while two recorders keep what is reported to analytics. SetUp fills the registry, starts
 * the save store and registers the elements; it has to run before dialogueScene(), which names the
 * character element made there. dialogueScene() builds a JSON document and returns its registered
 * name, which playDialogue() hands to the inherited play(). The registry and the save store are
 * reached through static calls, so TearDown resets them for the next test.
 */
#pragma once

#include "core/analytics/NullAnalytics.hpp"
#include "core/analytics/NullFlurryAnalytics.hpp"
#include "core/cutscene/CutsceneTestSupport.hpp"
#include "core/cutscene/views/HFCutscene.hpp"
#include "core/display/ImageResource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/storage/SaveGame.hpp"
#include "runtime/app/StageInput.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/registry/Registry.hpp"
#include "support/TestSupport.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace core::cutscene::testing {

using Json = nlohmann::ordered_json;

// The level analytics, keeping its level events as "id event".
class RecordingLevelAnalytics : public analytics::NullAnalytics {
public:
    // The flag is dropped, and the two strings are joined by a space: level "a" with event "b" is
    // kept as "a b".
    void levelEvent(const std::string& levelId, const std::string& event, bool) override {
        events.push_back(levelId + " " + event);
    }
    std::vector<std::string> events;
};

// The event analytics, keeping each event's name and parameters.
class RecordingEventAnalytics : public analytics::NullFlurryAnalytics {
public:
    void logEvent(const std::string& name, const std::optional<std::string>&, const Json& params) override {
        // The braces make a JSON object with the keys "name" and "params". The optional string is
        // not kept, so tests cannot check it here.
        events.push_back({{"name", name}, {"params", params}});
    }
    std::vector<Json> events;
};

// Dialogue scenes as the game plays them: the story's speech bubble and name tag with their pictures,
// four characters of 0.2 x 0.4 of the scene in plain colours (their standing point at [0.675, 0.85] and
// mirrored), a save store of the test's own and recording analytics in the registry.
class DialogueTest : public CutsceneTest {
protected:
    static constexpr const char* APP = "KTFreeAND";
    static constexpr const char* VERSION = "1.0.0";

    void SetUp() override {
        CutsceneTest::SetUp();
        runtime::registry::Registry::clear();
        // The explicit type stores the recorder as a pointer to its interface, while the fixture's
        // own pointer keeps the recording type, through which tests read the events.
        runtime::registry::Registry::set<std::shared_ptr<analytics::IAnalytics>>("analytics", levels);
        runtime::registry::Registry::set<std::shared_ptr<analytics::IFlurryAnalytics>>("flurryAnalytics",
                                                                                       events);
        // The scratch directory is created before the save store is initialized.
        data.create();
        storage::SaveGame::initialize(APP, VERSION);
        registerStoryElement("speech-bubble");
        registerStoryElement("speech-name-tag");
        for (const char* picture : {"speech-bubble", "speech-name-tag"}) {
            const std::string name = std::string("gui/cutscene/") + picture;
            display::ImageResource::register_(name,
                                              resource::ResourceClass::embedded("images/" + name + ".svg"));
        }
        characterElement = registerElement("character", characterDefinition(0xff0000));
        drain();
    }
    void TearDown() override {
        // The base goes first: it empties the stage and drains the release queue while the save
        // store and registry still exist for whatever is being let go.
        CutsceneTest::TearDown();
        storage::SaveGame::shutdown();
        runtime::registry::Registry::clear();
    }

    static void registerStoryElement(const std::string& stem) {
        // A fixed name, unlike the fresh ones of registerElement(): "speech-bubble" becomes
        // "quarry-stone/speech-bubble", read from
        // "cutscene-elements/quarry-stone/speech-bubble.cutsceneelement".
        const std::string name = "quarry-stone/" + stem;
        CutsceneElementResource::register_(
            name, resource::ResourceClass::embedded("cutscene-elements/" + name + ".cutsceneelement"));
    }

    // A character in one colour; its mood "excited" is white.
    static std::string characterDefinition(std::uint32_t rgb, const std::string& nametagName = {}) {
        // On the 400 x 200 stage the scales give a figure of 80 x 80. The colour is written as a
        // plain number, so 0xff0000 appears in the JSON as 16711680.
        Json definition = {{"layer", "actors"},
                           {"scaleX", 0.2},
                           {"scaleY", 0.4},
                           {"marks", {{"default", {0.675, 0.85, true}}}},
                           {"states", {{"default", {{"color", rgb}}}, {"excited", {{"color", 0xffffff}}}}}};
        // Without a name the key is left out altogether, rather than written as an empty string.
        if (!nametagName.empty()) {
            definition["nametagName"] = nametagName;
        }
        return definition.dump();
    }

    // A scene with the characters Zud (named "Rezozevav" on its tag), Misty, Tiny and Slim, a backdrop
    // "office", and the lines.
    std::string dialogueScene(const std::vector<std::string>& lines, const Json& extra = Json::object()) {
        // Registered on the first call and reused by later scenes of the same test; the other
        // three characters share the red element from SetUp.
        if (zudElement.empty()) {
            zudElement = registerElement("zud", characterDefinition(0x00ff00, "Rezozevav"));
        }
        Json scene = {{"backdrops", {{"office", {{"color", 0x202020}}}}},
                      {"elements",
                       {{"Zud", {{"elementName", zudElement}}},
                        {"Misty", {{"elementName", characterElement}}},
                        {"Tiny", {{"elementName", characterElement}}},
                        {"Slim", {{"elementName", characterElement}}}}},
                      {"script", lines}};
        for (const auto& [key, value] : extra.items()) {
            // Replaces a whole top-level key and does not merge: an `extra` with "elements" drops
            // the four characters, and one with "script" drops the lines.
            scene[key] = value;
        }
        return registerScene("dialogue", scene.dump());
    }

    std::shared_ptr<views::HFCutscene> playDialogue(const std::vector<std::string>& lines) {
        return play<views::HFCutscene>(dialogueScene(lines));
    }

    void tap(double x = WIDTH / 2.0, double y = HEIGHT / 2.0) {
        // A new input for each tap, so no pointer state carries over from the one before. Press
        // and release fall on the same point with no frame between them.
        runtime::app::StageInput input(*stage);
        input.pointerDown(x, y);
        input.pointerUp(x, y);
    }
    void keyDown(display::Sprite& view, std::uint32_t key) {
        runtime::events::KeyboardEvent event(runtime::events::KeyboardEvent::KEY_DOWN, key);
        // Calls the view's handler directly instead of going through the stage, so the key reaches
        // the view the test names.
        view.stage_keyDownHandler(event);
    }
    void keyUp(display::Sprite& view, std::uint32_t key) {
        runtime::events::KeyboardEvent event(runtime::events::KeyboardEvent::KEY_UP, key);
        view.stage_keyUpHandler(event);
    }

    test_support::ScratchDataDirectory data{"dialogue"};
    // Both recorders are made with the fixture, before SetUp puts them in the registry, and each
    // test starts with empty lists.
    std::shared_ptr<RecordingLevelAnalytics> levels = std::make_shared<RecordingLevelAnalytics>();
    std::shared_ptr<RecordingEventAnalytics> events = std::make_shared<RecordingEventAnalytics>();
    std::string characterElement;
    std::string zudElement;
};

} // namespace core::cutscene::testing
