#include "runtime/services/notifications/NotifySendPresenter.hpp"

#include "runtime/services/notifications/NotificationMarkup.hpp"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace runtime::services::notifications {

NotifySendPresenter::NotifySendPresenter(std::string program)
    : _program(std::move(program)) {}

std::vector<std::string> NotifySendPresenter::arguments(const Notification& notification) {
    std::string title =
        NotificationMarkup::shortened(NotificationMarkup::plainText(notification.title), MAX_TITLE_BYTES);
    if (title.empty()) {
        // The service refuses a notification without a summary, and it would stay due for good.
        title = APP_NAME;
    }
    // Shortened before escaping, so that no entity is cut in two.
    const std::string body =
        NotificationMarkup::shortened(NotificationMarkup::plainText(notification.body), MAX_BODY_BYTES);
    // "--" ends the options, so a title or body that starts with "-" stays a text.
    return {"--app-name=" + std::string(APP_NAME), "--", std::move(title), NotificationMarkup::escaped(body)};
}

bool NotifySendPresenter::present(const std::string&, const Notification& notification) {
    std::vector<std::string> args = arguments(notification);
    args.insert(args.begin(), _program);
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, _program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (spawned != 0) {
        _lastError = _program + ": " + std::strerror(spawned);
        return false;
    }
    int status = 0;
    pid_t waited = 0;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited < 0) {
        _lastError = _program + ": " + std::strerror(errno);
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        _lastError = _program + (WIFEXITED(status) ? ": exit status " + std::to_string(WEXITSTATUS(status))
                                                   : std::string(": stopped by a signal"));
        return false;
    }
    _lastError.clear();
    return true;
}

} // namespace runtime::services::notifications
