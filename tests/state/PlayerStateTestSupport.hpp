#pragma once

#include "core/analytics/NullAnalytics.hpp"
#include "core/analytics/NullFlurryAnalytics.hpp"
#include "core/resource/Resource.hpp"
#include "core/resource/ResourceClass.hpp"
#include "core/storage/SaveGame.hpp"
#include "modules/adverts/TapJoy.hpp"
#include "runtime/platform/Directories.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/services/adnetwork/FakeAdNetworkExtension.hpp"
#include "runtime/settings/Settings.hpp"
#include "runtime/storage/LocalStore.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "runtime/time/Clock.hpp"
#include "runtime/time/Timeouts.hpp"
#include "state/HFTreatsState.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace player_test {

using Json = nlohmann::ordered_json;

struct LoggedEvent {
    std::string name;
    Json properties;

    bool operator==(const LoggedEvent& other) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LoggedEvent& event) {
    return out << event.name << " " << event.properties.dump();
}

// The event analytics, keeping what it is sent.
class RecordingFlurryAnalytics : public core::analytics::NullFlurryAnalytics {
public:
    void logEvent(const std::string& name, const std::optional<std::string>&, const Json& params) override {
        events.push_back({name, params});
    }

    std::vector<LoggedEvent> events;
};

// The level analytics, keeping the names of its global events.
class RecordingAnalytics : public core::analytics::NullAnalytics {
public:
    void globalEvent(const std::string& name, const std::optional<std::string>&, bool) override {
        globalEvents.push_back(name);
    }

    std::vector<std::string> globalEvents;
};

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A built-in class that gives a file's bytes, as an embedded document does.
inline core::resource::ResourceClass fileClass(const std::filesystem::path& file) {
    return core::resource::ResourceClass(file.string(), [file] {
        const std::string text = readText(file);
        const auto* begin = reinterpret_cast<const std::byte*>(text.data());
        return core::resource::ResourceObject(
            std::make_shared<const core::resource::ByteArray>(begin, begin + text.size()));
    });
}

inline core::resource::ResourceClass textClass(const std::string& text) {
    return core::resource::ResourceClass("text", [text] {
        const auto* begin = reinterpret_cast<const std::byte*>(text.data());
        return core::resource::ResourceObject(
            std::make_shared<const core::resource::ByteArray>(begin, begin + text.size()));
    });
}

// A run of the game as the player state sees it: a save folder of its own with the store open on it,
// a manual clock, recording analytics in the registry and a fake advertising network connected (its
// reports are delivered by deliver()). restart() ends the run and starts the next one on the same
// folder and the same network, as quitting and starting the game again would.
class PlayerStateTest : public ::testing::Test {
protected:
    static constexpr const char* APP = "KTFreeAND";
    static constexpr const char* VERSION = "1.0.0";
    using TapJoy = modules::adverts::TapJoy;
    using HFTreatsState = state::HFTreatsState;
    using FakeNetwork = runtime::services::adnetwork::FakeAdNetworkExtension;

    void SetUp() override {
        static int serial = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("snoutwick-player-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(folder);
        runtime::platform::Directories::setDataDirectory(folder);
        runtime::time::Clock::setCurrent(clock);
        auto& settings = runtime::settings::Settings::instance();
        settings.setOverride(std::string(TapJoy::APP_ID_SETTING), "5d0c9a6e-4b1f-4e27-8c3a-2f9e71b04d58");
        settings.setOverride(std::string(TapJoy::SECRET_KEY_SETTING), "Hk3vQ9pLw2Zx7RnT4bYe");
        runtime::services::adnetwork::AdNetworkExtension::setInstance(network);
        runtime::registry::Registry::set<std::shared_ptr<core::analytics::IFlurryAnalytics>>(
            "flurryAnalytics", events);
        runtime::registry::Registry::set<std::shared_ptr<core::analytics::IAnalytics>>("analytics", levels);
        startRun();
    }

    void TearDown() override {
        endRun();
        runtime::registry::Registry::remove("flurryAnalytics");
        runtime::registry::Registry::remove("analytics");
        runtime::services::adnetwork::AdNetworkExtension::setInstance(nullptr);
        runtime::settings::Settings::instance().clearOverrides();
        runtime::time::Clock::setCurrent(nullptr);
        runtime::platform::Directories::setDataDirectory({});
        std::filesystem::remove_all(folder);
    }

    // The start-up steps of the player state: the store opens, the network connects, the treats
    // state loads and subscribes.
    void startRun() {
        core::storage::SaveGame::initialize(APP, VERSION);
        TapJoy::init(nullptr);
        treats = HFTreatsState::instance();
    }
    // What ends with the process: the store is written and closed, and the wrapper, the treats state
    // and every notice not yet delivered are gone. The network keeps what it holds.
    void endRun() {
        treats.reset();
        core::storage::SaveGame::shutdown();
        network->cancelNotices();
        runtime::time::Timeouts::clearAll();
        TapJoy::reset();
        HFTreatsState::discardInstance();
    }
    void restart() {
        endRun();
        startRun();
    }

    // The notices due now, as between two frames.
    static void deliver() { runtime::time::Timeouts::tick(); }
    void advance(double milliseconds) {
        clock->advance(milliseconds);
        deliver();
    }

    // The version's store as it is on disk.
    Json storeOnDisk() const {
        const auto file = folder / runtime::storage::StoreFileName::fromStoreName(
                                       core::storage::SaveGame::storeName(APP, VERSION));
        return runtime::storage::LocalStore::parse(readText(file)).value_or(Json::object());
    }
    // The node or value at a "/" path under the player's data on disk; null when there is none.
    Json playerOnDisk(const std::string& path) const {
        Json node = storeOnDisk()["savegames"]["player"];
        std::size_t start = 0;
        while (start < path.size()) {
            const std::size_t slash = std::min(path.find('/', start), path.size());
            const std::string piece = path.substr(start, slash - start);
            node = node.is_object() && node.contains(piece) ? Json(node[piece]) : Json();
            start = slash + 1;
        }
        return node;
    }

    std::filesystem::path folder;
    std::shared_ptr<runtime::time::ManualClock> clock = std::make_shared<runtime::time::ManualClock>(1'000);
    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
    std::shared_ptr<RecordingFlurryAnalytics> events = std::make_shared<RecordingFlurryAnalytics>();
    std::shared_ptr<RecordingAnalytics> levels = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<HFTreatsState> treats;
};

} // namespace player_test
