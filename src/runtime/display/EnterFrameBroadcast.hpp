#pragma once

#include "runtime/events/Event.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace runtime::display {

class DisplayObject;

// Every display object with an "enterFrame" listener, on the stage or not, in the order they started
// listening: the platform sends each of them the frame event. Objects register themselves when they
// gain their first such listener and leave when they lose the last one or die.
class EnterFrameBroadcast {
public:
    static void add(DisplayObject* object);
    static void remove(DisplayObject* object);
    static std::size_t size();

    // Sends "enterFrame" to every object registered when the call starts that still listens when its
    // turn comes. Each is held while its listeners run.
    static void dispatch();

private:
    static std::vector<DisplayObject*>& registered();
};

} // namespace runtime::display
