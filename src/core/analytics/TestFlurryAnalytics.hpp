#pragma once

#include "core/analytics/BaseFlurryAnalytics.hpp"

namespace core::analytics {

// The event analytics that sends nothing: it keeps contexts and timed events like the service-backed
// one and builds every event's properties, then hands them to the object dump (which writes nothing).
class TestFlurryAnalytics : public BaseFlurryAnalytics {
public:
    // Events with more properties than this are flagged: the service takes no more.
    static constexpr std::size_t MAX_PROPERTIES = 10;

    void logEvent(const std::string& name, const std::optional<std::string>& context = std::nullopt,
                  const Json& params = nullptr) override;
    void logError(const std::string&, const std::string&) override {}
    void stopTimedEvent(const std::string& name) override;

protected:
    Json buildProperties(const std::optional<std::string>& context, const Json& params) override;
};

} // namespace core::analytics
