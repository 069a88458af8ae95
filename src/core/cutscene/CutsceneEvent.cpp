/*
 * Formats an event's type and its two flags as one line of text.
 */
#include "core/cutscene/CutsceneEvent.hpp"

namespace core::cutscene {

std::string CutsceneEvent::toString() const {
    return "[CutsceneEvent type=\"" + type() + "\" bubbles=" + (bubbles() ? "true" : "false") +
           " cancelable=" + (cancelable() ? "true" : "false") + "]";
}

} // namespace core::cutscene
