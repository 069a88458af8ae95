#pragma once

#include <initializer_list>

namespace views {

// The first half of a loading detour: a state that needs content registers its groups and learns
// whether anything is still queued. When it is, the state remembers itself and shows the loading
// screen, which steps the queue and brings the flow back.
class LoadingDetour {
public:
    using Registrar = void (*)();

    LoadingDetour() = delete;

    // Runs each registrar, then answers whether nothing is left to load.
    static bool contentLoaded(std::initializer_list<Registrar> registrars);
};

} // namespace views
