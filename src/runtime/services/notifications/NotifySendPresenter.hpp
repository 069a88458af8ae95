#pragma once

#include "runtime/services/notifications/NotificationPresenter.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::services::notifications {

// Shows notifications through the desktop's notification service with notify-send (libnotify-bin).
// The program is started directly with its arguments, never through a shell, so no text of a
// notification can become a command. The body is escaped for the service's markup; the title is plain
// text to the service and only made safe to pass.
//
// The desktop has no place for a ticker text, an icon badge or an action label on a notification that
// is not waited on; choosing a notification closes it, which is the cancel-on-select the game asks for.
class NotifySendPresenter : public NotificationPresenter {
public:
    static constexpr std::string_view PROGRAM = "notify-send";
    static constexpr std::string_view APP_NAME = "Snoutwick";
    // Longer texts are shortened: a program's argument holds at most 128 KiB, so a longer one could
    // never be shown, and the desktop shows a few lines anyway. The body's limit is before escaping.
    static constexpr std::size_t MAX_TITLE_BYTES = 200;
    static constexpr std::size_t MAX_BODY_BYTES = 2000;

    // The program is looked up on PATH unless it names a path.
    explicit NotifySendPresenter(std::string program = std::string(PROGRAM));

    // The program's arguments for the notification (the program's own name not included).
    static std::vector<std::string> arguments(const Notification& notification);

    bool present(const std::string& id, const Notification& notification) override;

    // Why the last present failed; empty after a success.
    const std::string& lastError() const { return _lastError; }

private:
    std::string _program;
    std::string _lastError;
};

} // namespace runtime::services::notifications
