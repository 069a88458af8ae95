/*
 * Keeps property objects by context name and start times by event name, and turns them into what a
 * subclass sends. Values set on a context are stored as text, and buildProperties later lays an
 * event's own parameters over a copy of them. init empties both tables before it hands the version
 * and user id to the virtual hooks. shutdown ends the running events through the virtual
 * stopTimedEvent, so a subclass's own stop runs for each of them.
 */
#include "core/analytics/BaseFlurryAnalytics.hpp"

#include "core/display/Document.hpp"
#include "core/storage/SaveGame.hpp"
#include "core/utils/VersionUtils.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/services/analytics/PropertyText.hpp"
#include "runtime/time/Clock.hpp"

#include <vector>

namespace core::analytics {

using runtime::services::analytics::PropertyText;

void BaseFlurryAnalytics::init() {
    _contexts.clear();
    _startTimes.clear();
    std::string version = utils::VersionUtils::versionNumber();
    if (isDevBuild()) {
        version += DEV_VERSION_SUFFIX;
    }
    setAppVersion(version);
    setUserId(getUserId());
}

void BaseFlurryAnalytics::shutdown() {
    stopAllTimedEvents();
    _contexts.clear();
}

void BaseFlurryAnalytics::resetContext(const std::string& context) {
    _contexts.erase(context);
}

void BaseFlurryAnalytics::setContextProperty(const std::string& context, const std::string& key,
                                             const Json& value) {
    // Replaces an earlier value of the same key; a context not seen before is created by the
    // lookup.
    contextProperties(context)[key] = PropertyText::fromValue(value);
}

BaseFlurryAnalytics::Json BaseFlurryAnalytics::getContextProperties(const std::string& context) {
    return contextProperties(context);
}

BaseFlurryAnalytics::Json& BaseFlurryAnalytics::contextProperties(const std::string& context) {
    // try_emplace leaves an existing context untouched. A new one starts as an empty object, not
    // null, so that its size and merging work at once.
    auto [it, added] = _contexts.try_emplace(context, Json::object());
    return it->second;
}

BaseFlurryAnalytics::Json BaseFlurryAnalytics::buildProperties(const std::optional<std::string>& context,
                                                               const Json& params) {
    Json properties = context ? getContextProperties(*context) : Json::object();
    if (params.is_object()) {
        for (const auto& [key, value] : params.items()) {
            // On a shared key the parameter wins: a context with a = "1" and parameters a = 2, b =
            // 3 give a = 2, b = 3. The default null parameters skip this loop.
            properties[key] = value;
        }
    }
    return properties;
}

void BaseFlurryAnalytics::startTimedEvent(const std::string& name) {
    // Starting an event that is already running restarts its time.
    _startTimes[name] = runtime::time::Clock::current().millisecondsSinceStart();
}

void BaseFlurryAnalytics::stopTimedEvent(const std::string& name) {
    _startTimes.erase(name);
}

void BaseFlurryAnalytics::stopAllTimedEvents() {
    // The names first: stopping one changes the table.
    std::vector<std::string> running;
    running.reserve(_startTimes.size());
    for (const auto& [name, start] : _startTimes) {
        running.push_back(name);
    }
    for (const std::string& name : running) {
        stopTimedEvent(name);
    }
    _startTimes.clear();
}

bool BaseFlurryAnalytics::isDevBuild() const {
    const auto root = runtime::registry::Registry::object<display::Document>(display::Document::REGISTRY_DOC);
    return root && root->isDevBuild();
}

std::string BaseFlurryAnalytics::getUserId() {
    const std::string firstStart = std::to_string(runtime::time::Clock::current().millisecondsSinceEpoch());
    const Json saved = storage::SaveGame::getData(SAVE_PATH, SAVE_KEY_USER_ID, firstStart, true);
    if (saved.is_string()) {
        return saved.get<std::string>();
    }
    // A number is still a usable id and is kept as text, so the user does not get a new one.
    if (saved.is_number()) {
        return PropertyText::fromValue(saved);
    }
    // A value of no use as an id: the store gets a fresh one, so every later start agrees with this one.
    storage::SaveGame::setData(SAVE_PATH, SAVE_KEY_USER_ID, firstStart);
    return firstStart;
}

} // namespace core::analytics
