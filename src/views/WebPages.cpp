/*
 * Builds the addresses of the linked pages from settings read anew at each call and hands an
 * address to the runtime to open. Nothing is cached, so a changed setting counts from the next
 * call on. A missing setting travels as an empty string, and one missing half empties the whole
 * store address.
 */
#include "views/WebPages.hpp"

#include "runtime/platform/PageOpener.hpp"
#include "runtime/settings/Settings.hpp"

#include <cstdio>

namespace views {

namespace {

std::string setting(std::string_view name) {
    return runtime::settings::Settings::instance().get(std::string(name), "");
}

// The listing id as a query value: letters, digits and "-._~" as they are, every other byte escaped.
std::string queryValue(std::string_view text) {
    std::string value;
    for (const char c : text) {
        // A plain char may be signed; as an unsigned byte the value prints as exactly two hex
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            value += c;
        } else {
            // Holds the percent sign, two digits and the closing zero: a space becomes "%20".
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            value += escaped;
        }
    }
    return value;
}

} // namespace

std::string WebPages::facebookAddress() {
    return setting(FACEBOOK_SETTING);
}

std::string WebPages::twitterAddress() {
    return setting(TWITTER_SETTING);
}

std::string WebPages::storeAddress() {
    const std::string host = setting(STORE_HOST_SETTING);
    const std::string listingId = setting(STORE_LISTING_ID_SETTING);
    if (host.empty() || listingId.empty()) {
        return {};
    }
    return host + std::string(STORE_DETAILS_PATH) + "?id=" + queryValue(listingId);
}

bool WebPages::open(std::string_view address) {
    return runtime::platform::PageOpener::open(address);
}

} // namespace views
