#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace runtime::services::notifications {

// Texts for the desktop's notification service. The body of a notification is read as markup there,
// so a text of the game's ("Treats & tricks <3") must reach it escaped; and both title and body go
// through a process's arguments and the message bus, which take neither NUL bytes nor broken UTF-8.
class NotificationMarkup {
public:
    NotificationMarkup() = delete;

    // Valid UTF-8 with every broken sequence replaced by U+FFFD, and without control characters other
    // than tab and line feed.
    static std::string plainText(std::string_view text);
    // plainText with &, <, >, " and ' written as entities.
    static std::string escaped(std::string_view text);
    // Valid UTF-8 text of at most maxBytes: longer text is cut between two characters and ends with
    // an ellipsis ("...", as one character).
    static std::string shortened(std::string_view text, std::size_t maxBytes);
};

} // namespace runtime::services::notifications
