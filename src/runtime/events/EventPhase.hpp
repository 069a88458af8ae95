#pragma once

namespace runtime::events {

// Where an event is on its way: at the object it was sent to, or bubbling up through its ancestors.
enum class EventPhase { None = 0, AtTarget = 2, Bubbling = 3 };

} // namespace runtime::events
