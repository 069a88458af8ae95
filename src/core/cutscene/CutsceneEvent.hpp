#pragma once

#include "runtime/events/Event.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace core::cutscene {

// How a scene ended. A player sends its end event again on every frame until its owner shuts it down.
class CutsceneEvent : public runtime::events::Event {
public:
    // The script ended normally.
    static constexpr std::string_view FINISH = "FINISH";
    // The player pressed the skip control.
    static constexpr std::string_view SKIP = "SKIP";
    // The player backed out with a key.
    static constexpr std::string_view ABORT = "ABORT";

    explicit CutsceneEvent(std::string_view type, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable) {}

    // A new event of the same type, bubbling and cancelability.
    std::unique_ptr<CutsceneEvent> clone() const {
        return std::make_unique<CutsceneEvent>(type(), bubbles(), cancelable());
    }
    // Names the class and the type: [CutsceneEvent type="FINISH" bubbles=false cancelable=false].
    std::string toString() const;
};

} // namespace core::cutscene
