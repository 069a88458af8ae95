#pragma once

#include <optional>
#include <string>

namespace core::analytics {

// The level analytics: application, session and level events. Reached through the global registry
// key "analytics".
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void init() = 0;
    virtual void shutdown() = 0;
    virtual void flush() = 0;
    // Held while a match-3 game object lives.
    virtual void freeze() = 0;
    virtual void unfreeze() = 0;
    virtual void globalEvent(const std::string& name, const std::optional<std::string>& value = std::nullopt,
                             bool flush = false) = 0;
    virtual void gameSessionInit() = 0;
    virtual void gameSessionShutdown() = 0;
    virtual void levelInit(const std::string& levelId) = 0;
    virtual void levelShutdown(const std::string& levelId) = 0;
    virtual void levelEvent(const std::string& levelId, const std::string& event, bool flush = false) = 0;
    virtual void levelRanged(const std::string& levelId, const std::string& name, double value,
                             bool flush = false) = 0;
    virtual void levelAggregate(const std::string& levelId, const std::string& name, double value,
                                bool flush = false) = 0;
};

} // namespace core::analytics
