/*
 * Implements the whole level analytics interface with empty bodies, so callers can report without
 * first asking whether analytics exists. It holds no state, so calls may come in any order and
 * unpaired.
 */
#pragma once

#include "core/analytics/IAnalytics.hpp"

namespace core::analytics {

// Level analytics that reports nowhere: the root's default, and the only level analytics there is.
class NullAnalytics : public IAnalytics {
public:
    void init() override {}
    void shutdown() override {}
    void flush() override {}
    void freeze() override {}
    void unfreeze() override {}
    // Default arguments follow the static type, so they are repeated here for calls made directly
    // on this class.
    void globalEvent(const std::string&, const std::optional<std::string>& = std::nullopt,
                     bool = false) override {}
    void gameSessionInit() override {}
    void gameSessionShutdown() override {}
    void levelInit(const std::string&) override {}
    void levelShutdown(const std::string&) override {}
    void levelEvent(const std::string&, const std::string&, bool = false) override {}
    void levelRanged(const std::string&, const std::string&, double, bool = false) override {}
    void levelAggregate(const std::string&, const std::string&, double, bool = false) override {}
};

} // namespace core::analytics
