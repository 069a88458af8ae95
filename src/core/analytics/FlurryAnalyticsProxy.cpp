/*
 * Hides the two concrete classes behind the interface, so callers need neither header; each call
 * makes a new instance, not yet initialised.
 */
#include "core/analytics/FlurryAnalyticsProxy.hpp"

#include "core/analytics/FlurryAnalytics.hpp"
#include "core/analytics/TestFlurryAnalytics.hpp"

namespace core::analytics {

std::shared_ptr<IFlurryAnalytics> FlurryAnalyticsProxy::createFlurryAnalytics() {
    return std::make_shared<FlurryAnalytics>();
}

std::shared_ptr<IFlurryAnalytics> FlurryAnalyticsProxy::createTestFlurryAnalytics() {
    return std::make_shared<TestFlurryAnalytics>();
}

} // namespace core::analytics
