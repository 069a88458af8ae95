#pragma once

#include <string>
#include <string_view>

namespace views {

// The pages the game links to: the maker's social profile, the game's social page and its page in
// the store. Their addresses are settings; they open in the user's browser through the runtime, which
// opens nothing but http and https addresses.
class WebPages {
public:
    static constexpr std::string_view FACEBOOK_SETTING = "links.facebook";
    static constexpr std::string_view TWITTER_SETTING = "links.twitter";
    // The store's address (scheme and host) and the game's listing id in it.
    static constexpr std::string_view STORE_HOST_SETTING = "links.storeHost";
    static constexpr std::string_view STORE_LISTING_ID_SETTING = "links.storeListingId";
    static constexpr std::string_view STORE_DETAILS_PATH = "/store/apps/details";

    WebPages() = delete;

    // Empty when the setting is missing.
    static std::string facebookAddress();
    static std::string twitterAddress();
    // The store's host, STORE_DETAILS_PATH and the query "id=" with the listing id; empty when either
    // setting is missing.
    static std::string storeAddress();

    // Answers whether the page really opened: false for an address that is no http or https address,
    // and when the browser could not be started.
    static bool open(std::string_view address);
};

} // namespace views
