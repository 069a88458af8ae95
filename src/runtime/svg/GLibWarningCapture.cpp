/*
 * Turns the log output of one GLib domain into a list for the lifetime of an object: the
 * constructor installs a handler with the object itself as user data, collect appends to that
 * object's messages, and the destructor takes the handler out.
 */
#include "runtime/svg/GLibWarningCapture.hpp"

#include <glib.h>

namespace runtime::svg {

GLibWarningCapture::GLibWarningCapture(const char* domain)
    : _domain(domain) {
    // Without the two flags, GLib would not hand over fatal or recursive messages.
    const auto levels =
        static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
    _handlerId = g_log_set_handler(
        _domain.c_str(), levels,
        [](const gchar* logDomain, GLogLevelFlags level, const gchar* message, gpointer self) {
            collect(logDomain, static_cast<int>(level), message, self);
        },
        this);
}

GLibWarningCapture::~GLibWarningCapture() {
    if (_handlerId != 0) {
        g_log_remove_handler(_domain.c_str(), _handlerId);
    }
}

void GLibWarningCapture::collect(const char* domain, int level, const char* message, void* self) {
    auto* capture = static_cast<GLibWarningCapture*>(self);
    // A message that also carries a higher level is kept.
    const bool debugOnly =
        (level & (G_LOG_LEVEL_DEBUG | G_LOG_LEVEL_INFO)) != 0 &&
        (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE)) == 0;
    if (debugOnly) {
        return;
    }
    capture->_messages.push_back(std::string(domain != nullptr ? domain : "") + ": " +
                                 (message != nullptr ? message : ""));
}

} // namespace runtime::svg
