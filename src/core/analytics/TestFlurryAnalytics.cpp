/*
 * Runs the same property building and event timing as a sending implementation, but passes the
 * results only to the object dump or drops them. logEvent reaches the base merge through the
 * buildProperties override, which adds the size check.
 */
#include "core/analytics/TestFlurryAnalytics.hpp"

#include "core/utils/ObjectUtils.hpp"
#include "runtime/time/Clock.hpp"

namespace core::analytics {

void TestFlurryAnalytics::logEvent(const std::string&, const std::optional<std::string>& context,
                                   const Json& params) {
    utils::ObjectUtils::describe(buildProperties(context, params));
}

void TestFlurryAnalytics::stopTimedEvent(const std::string& name) {
    const auto it = _startTimes.find(name);
    // An event that is not running has no start time to subtract.
    if (it == _startTimes.end()) {
        return;
    }
    const double seconds = (runtime::time::Clock::current().millisecondsSinceStart() - it->second) / 1000.0;
    static_cast<void>(seconds); // worked out as the service would, reported nowhere
    BaseFlurryAnalytics::stopTimedEvent(name);
}

TestFlurryAnalytics::Json TestFlurryAnalytics::buildProperties(const std::optional<std::string>& context,
                                                               const Json& params) {
    Json properties = BaseFlurryAnalytics::buildProperties(context, params);
    // Exactly 10 properties pass and 11 are described; the object is returned whole either way.
    if (properties.size() > MAX_PROPERTIES) {
        utils::ObjectUtils::describe(properties);
    }
    return properties;
}

} // namespace core::analytics
