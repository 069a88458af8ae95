/*
 * Holds the one shared analytics extension and creates the JSON-lines log on demand when none is
 * set.
 */
#include "runtime/services/analytics/AnalyticsExtension.hpp"

#include "runtime/services/analytics/JsonLinesAnalyticsExtension.hpp"

namespace runtime::services::analytics {

namespace {

// The static is built on the first call, so callers running during static initialisation find it
// ready.
std::shared_ptr<AnalyticsExtension>& installed() {
    static std::shared_ptr<AnalyticsExtension> extension;
    return extension;
}

} // namespace

std::shared_ptr<AnalyticsExtension> AnalyticsExtension::instance() {
    if (!installed()) {
        installed() = std::make_shared<JsonLinesAnalyticsExtension>();
    }
    return installed();
}

void AnalyticsExtension::setInstance(std::shared_ptr<AnalyticsExtension> extension) {
    installed() = std::move(extension);
}

} // namespace runtime::services::analytics
