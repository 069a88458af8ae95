/*
 * Drives two analytics implementations through a full run of calls: start, events, shutdown.
 * Nothing is asserted, since the calls have no result to inspect, so a test fails only if a call
 * throws or crashes. Because the calls go through the interface pointers, default arguments and
 * overloads are resolved there, as they are for callers.
 */
#include "core/analytics/NullAnalytics.hpp"

#include "core/analytics/NullFlurryAnalytics.hpp"

#include <memory>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace core::analytics {
namespace {

// Callers never test which implementation they hold: every operation, with its defaults, is callable
// through the interface and simply returns.
TEST(NullAnalytics, AcceptsEveryOperationThroughTheInterface) {
    std::unique_ptr<IAnalytics> analytics = std::make_unique<NullAnalytics>();
    analytics->init();
    analytics->freeze();
    analytics->globalEvent("appStart");
    analytics->globalEvent("mute", "on", true);
    analytics->gameSessionInit();
    analytics->levelInit("arcade/hunt");
    analytics->levelEvent("arcade/hunt", "win");
    analytics->levelRanged("arcade/hunt", "score", 12.5);
    analytics->levelAggregate("arcade/hunt", "tries", 3, true);
    analytics->levelShutdown("arcade/hunt");
    analytics->gameSessionShutdown();
    analytics->unfreeze();
    analytics->flush();
    analytics->shutdown();
}

TEST(NullFlurryAnalytics, AcceptsEveryOperationThroughTheInterface) {
    // Held by its concrete type first, because setUserId is called on that type. The move then
    // leaves the interface pointer as sole owner, so destruction also runs through
    // IFlurryAnalytics.
    auto concrete = std::make_unique<NullFlurryAnalytics>();
    concrete->setUserId("user");
    std::unique_ptr<IFlurryAnalytics> analytics = std::move(concrete);
    analytics->init();
    analytics->setContextProperty("level", "mode", "hunt");
    analytics->setContextProperty("level", "tries", 2);
    analytics->logEvent("levelStart");
    analytics->logEvent("levelWin", "level", {{"score", 10}});
    analytics->logError("load", "missing");
    analytics->startTimedEvent("play");
    analytics->stopTimedEvent("play");
    analytics->resetContext("level");
    analytics->pause();
    analytics->resume();
    analytics->shutdown();
}

} // namespace
} // namespace core::analytics
