/*
 * Lets tests compare what a meter sends and what a bar draws with plain expected values. A log
 * hooks itself to a meter on construction and collects its events in order, so a test can compare
 * the whole sequence. The stage holds a grey backdrop under whatever a test adds, and render()
 * hands back the drawn frame for pixel checks.
 */
#pragma once

#include "core/gui/Meter.hpp"
#include "core/gui/MeterEvent.hpp"
#include "runtime/display/Bitmap.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/display/Stage.hpp"
#include "runtime/render/OffscreenRenderer.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace core::gui::testing {

// One event as a listener saw it.
struct SeenEvent {
    std::string type;
    double reading;
    // Two NaN readings count as equal, so expected lists can name one.
    bool operator==(const SeenEvent& other) const {
        return type == other.type &&
               (reading == other.reading || (std::isnan(reading) && std::isnan(other.reading)));
    }
};

// GoogleTest prints a failed comparison through this operator, so it has to stay in the namespace
// of SeenEvent.
inline std::ostream& operator<<(std::ostream& out, const SeenEvent& event) {
    return out << event.type << "(" << event.reading << ")";
}

// Records the four meter events of one meter in the order they arrive.
class MeterEventLog {
public:
    // The listeners hold this and are not removed here, so the log must stay alive and in place
    // while the meter can still send.
    explicit MeterEventLog(Meter& meter) {
        for (const std::string_view type : TYPES) {
            meter.addEventListener(type, [this](runtime::events::Event& event) {
                const auto& meterEvent = static_cast<MeterEvent&>(event);
                EXPECT_FALSE(meterEvent.bubbles());
                EXPECT_FALSE(meterEvent.cancelable());
                seen.push_back({meterEvent.type(), meterEvent.reading()});
            });
        }
    }

    int count(std::string_view type) const {
        int n = 0;
        for (const auto& event : seen) {
            n += event.type == type ? 1 : 0;
        }
        return n;
    }

    std::vector<SeenEvent> seen;

private:
    static constexpr std::array<std::string_view, 4> TYPES = {
        MeterEvent::REACHED_MIN, MeterEvent::REACHED_MAX, MeterEvent::SMOOTHED_REACHED_MIN,
        MeterEvent::SMOOTHED_REACHED_MAX};
};

// An offscreen stage over a grey backdrop; set SNOUTWICK_SCREENSHOT_DIR to keep each frame as a PNG.
class OffscreenStage {
public:
    static constexpr std::uint32_t BACKDROP = 0xFF808080;

    // The backdrop takes child index 0, so a test's own objects start at 1.
    OffscreenStage(int width, int height)
        : stage(std::make_shared<runtime::display::Stage>(width, height)) {
        stage->addChild(std::make_shared<runtime::display::Bitmap>(
            std::make_shared<runtime::display::BitmapData>(width, height, BACKDROP)));
    }

    // The suffix keeps several frames of one test from sharing a file name.
    const runtime::display::BitmapData& render(const std::string& suffix = {}) {
        renderer.render(*stage);
        if (const char* folder = std::getenv("SNOUTWICK_SCREENSHOT_DIR")) {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            (void)renderer.writePng(std::string(folder) + "/" + test->test_suite_name() + "-" + test->name() +
                                    suffix + ".png");
        }
        return renderer.frame();
    }

    std::shared_ptr<runtime::display::Stage> stage;
    runtime::render::OffscreenRenderer renderer;
};

} // namespace core::gui::testing
