#pragma once

#include "core/analytics/IFlurryAnalytics.hpp"

#include <memory>

namespace core::analytics {

// Makes the event analytics the application chooses by its analytics type.
class FlurryAnalyticsProxy {
public:
    FlurryAnalyticsProxy() = delete;

    // Backed by the analytics service ("flurry").
    static std::shared_ptr<IFlurryAnalytics> createFlurryAnalytics();
    // Sends nothing ("testflurry").
    static std::shared_ptr<IFlurryAnalytics> createTestFlurryAnalytics();
};

} // namespace core::analytics
