#pragma once

#include <functional>
#include <string_view>

namespace runtime::platform {

// Opens a web page in the user's browser through xdg-open. Only http and https addresses are opened,
// and the address is passed as one argument to the program, never through a shell.
class PageOpener {
public:
    PageOpener() = delete;

    // An "http://" or "https://" address (scheme in any case) with something after the scheme and no
    // spaces or control characters.
    static bool isOpenableAddress(std::string_view address);

    // Starts xdg-open for the address without waiting for it. False when the address is refused or
    // the program could not be started.
    static bool open(std::string_view address);

    // What starts the browser for an address that passed the check; answers whether it started.
    // Tests put their own in place of xdg-open; an empty one puts xdg-open back.
    using Launcher = std::function<bool(std::string_view address)>;
    static void setLauncher(Launcher launcher);
};

} // namespace runtime::platform
