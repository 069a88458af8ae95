#pragma once

#include "assets/HFAssets.hpp"
#include "core/gui/ButtonTestSupport.hpp"
#include "core/gui/Menu.hpp"
#include "core/gui/MenuEvent.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "runtime/events/KeyboardEvent.hpp"
#include "runtime/platform/PageOpener.hpp"
#include "runtime/services/adnetwork/AdNetworkExtension.hpp"
#include "runtime/services/adnetwork/FakeAdNetworkExtension.hpp"
#include "runtime/settings/Settings.hpp"
#include "runtime/time/Timeouts.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace views::testing {

// The shell's screens on an offscreen stage with the shell's pictures loaded, an advertising network
// that records what it is asked, and a browser that records the pages it is asked to open.
class ShellViewTest : public core::gui::testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        assets::HFAssets::registerAll();
        drain();
        runtime::services::adnetwork::AdNetworkExtension::setInstance(network);
        modules::adverts::TapJoy::init(stage);
        runtime::platform::PageOpener::setLauncher([this](std::string_view address) {
            opened.emplace_back(address);
            return browserStarts;
        });
    }
    void TearDown() override {
        runtime::platform::PageOpener::setLauncher(nullptr);
        modules::adverts::TapJoy::reset();
        runtime::services::adnetwork::AdNetworkExtension::setInstance(nullptr);
        runtime::settings::Settings::instance().clearOverrides();
        runtime::time::Timeouts::clearAll();
        WidgetTest::TearDown();
    }

    void resizeStage(int width, int height) { stage->setStageSize(width, height); }

    // A press and release in the middle of the view's box.
    void click(const core::display::Sprite& view) {
        const auto& box = view.staticBounds();
        input.pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        input.pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    }

    // A key as the view's owner hands it on; answers whether its default action is still allowed.
    static bool keyDown(core::display::Sprite& view, std::uint32_t key) {
        runtime::events::KeyboardEvent event(runtime::events::KeyboardEvent::KEY_DOWN, key);
        view.stage_keyDownHandler(event);
        return !event.isDefaultPrevented();
    }
    static void keyUp(core::display::Sprite& view, std::uint32_t key) {
        runtime::events::KeyboardEvent event(runtime::events::KeyboardEvent::KEY_UP, key);
        view.stage_keyUpHandler(event);
    }

    // Records every option a menu sends.
    void listen(core::gui::Menu& menu) {
        menu.addEventListener(core::gui::MenuEvent::OPTION_SELECT, [this](runtime::events::Event& event) {
            options.push_back(static_cast<core::gui::MenuEvent&>(event).option().value_or("(none)"));
        });
    }

    std::shared_ptr<runtime::services::adnetwork::FakeAdNetworkExtension> network =
        std::make_shared<runtime::services::adnetwork::FakeAdNetworkExtension>();
    std::vector<std::string> opened;
    bool browserStarts = true;
    std::vector<std::string> options;
};

} // namespace views::testing
