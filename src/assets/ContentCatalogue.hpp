#pragma once

#include <span>
#include <string_view>

namespace assets {

// Every registrar of the content catalogue, for what needs all of the game's content at once (the
// content checks, the tools). A new registrar joins the list in ContentCatalogue.cpp.
class ContentCatalogue {
public:
    struct Registrar {
        std::string_view name;
        void (*registerAll)();
    };

    ContentCatalogue() = delete;

    static std::span<const Registrar> registrars();
    // Every registrar's registerAll, in the list's order.
    static void registerAll();
};

} // namespace assets
