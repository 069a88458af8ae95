// notify-due: shows every queued notification of the game whose date has come, through notify-send,
// and takes it off the queue. Notifications that could not be shown stay queued for the next run.
// The queue is locked only to read it and to take the shown ones off, so the game never waits for
// the desktop; while another run is delivering, this one does nothing.
//
//   notify-due [--save-dir DIR]   (the folder the game was given with --save-dir; else its data folder)
//
// Exit status: 0 when everything due was shown (or another run is at it), 1 when something could not
// be shown or the queue could not be locked, 2 for bad options.

#include "runtime/platform/Directories.hpp"
#include "runtime/services/notifications/NotificationQueue.hpp"
#include "runtime/services/notifications/NotifySendPresenter.hpp"
#include "runtime/time/Clock.hpp"

#include <iostream>
#include <string>
#include <string_view>

namespace {

using runtime::services::notifications::Notification;
using runtime::services::notifications::NotificationPresenter;
using runtime::services::notifications::NotificationQueue;
using runtime::services::notifications::NotifySendPresenter;

constexpr std::string_view USAGE = "usage: notify-due [--save-dir DIR]";

// Reports each failure once, with the reason notify-send gave.
class ReportingPresenter : public NotificationPresenter {
public:
    bool present(const std::string& id, const Notification& notification) override {
        if (_notifySend.present(id, notification)) {
            return true;
        }
        std::cerr << "notify-due: could not show a notification: " << _notifySend.lastError() << "\n";
        return false;
    }

private:
    NotifySendPresenter _notifySend;
};

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE << "\n";
            return 0;
        }
        if (arg == "--save-dir") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                std::cerr << "notify-due: --save-dir needs a folder\n" << USAGE << "\n";
                return 2;
            }
            runtime::platform::Directories::setDataDirectory(argv[++i]);
            continue;
        }
        std::cerr << "notify-due: unknown option '" << arg << "'\n" << USAGE << "\n";
        return 2;
    }

    NotificationQueue queue;
    ReportingPresenter presenter;
    const auto report = queue.deliverDue(runtime::time::Clock::current().millisecondsSinceEpoch(), presenter);
    if (report.queueUnavailable) {
        std::cerr << "notify-due: can't lock the queue in " << queue.folder().string()
                  << (report.delivered > 0 ? "; what was shown stays queued\n" : "; nothing was shown\n");
        return 1;
    }
    return report.failed == 0 ? 0 : 1;
}
