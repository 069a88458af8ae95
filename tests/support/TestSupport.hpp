#pragma once

// Scoped helpers that every suite uses: each puts a piece of process-wide state into a known form for
// one test and puts it back when it goes, so that tests of one executable don't see each other.

#include "runtime/platform/Directories.hpp"
#include "runtime/random/Random.hpp"
#include "runtime/random/RandomSource.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Clock.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace test_support {

// A manual clock as the current clock; the system clock again afterwards.
class ScopedManualClock {
public:
    explicit ScopedManualClock(double startMilliseconds = 0, std::int64_t epochAtStart = 1'767'225'600'000)
        : _clock(std::make_shared<runtime::time::ManualClock>(startMilliseconds, epochAtStart)) {
        runtime::time::Clock::setCurrent(_clock);
    }
    ~ScopedManualClock() { runtime::time::Clock::setCurrent(nullptr); }
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;

    runtime::time::ManualClock* operator->() const { return _clock.get(); }
    runtime::time::ManualClock& operator*() const { return *_clock; }
    // For whatever keeps the clock beyond a call.
    const std::shared_ptr<runtime::time::ManualClock>& shared() const { return _clock; }

private:
    std::shared_ptr<runtime::time::ManualClock> _clock;
};

// A folder of the test's own under the system's temporary folder, named after `purpose`. It does not
// exist at the start (create() makes it) and is removed with everything in it at the end.
class ScratchDirectory {
public:
    explicit ScratchDirectory(std::string_view purpose)
        : _path(std::filesystem::temp_directory_path() /
                ("snoutwick-" + std::string(purpose) + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(++serial()))) {
        std::filesystem::remove_all(_path);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return _path / relative; }
    const std::filesystem::path& create() const {
        std::filesystem::create_directories(_path);
        return _path;
    }

private:
    // Atomic: tests that run programs side by side make scratch folders from several threads.
    static std::atomic<int>& serial() {
        static std::atomic<int> count = 0;
        return count;
    }

    std::filesystem::path _path;
};

// A random source that answers the draws it is given, in turn, round and round.
class ScriptedRandom : public runtime::random::RandomSource {
public:
    explicit ScriptedRandom(std::vector<double> draws)
        : _draws(std::move(draws)) {}
    double next() override { return _draws[_index++ % _draws.size()]; }

private:
    std::vector<double> _draws;
    std::size_t _index = 0;
};

// Scripted draws as the game's random source for one scope; the system's source again afterwards.
class ScopedScriptedRandom {
public:
    explicit ScopedScriptedRandom(std::vector<double> draws = {0}) { script(std::move(draws)); }
    ~ScopedScriptedRandom() { runtime::random::Random::setCurrent(nullptr); }
    ScopedScriptedRandom(const ScopedScriptedRandom&) = delete;
    ScopedScriptedRandom& operator=(const ScopedScriptedRandom&) = delete;

    // Draws from these from now on.
    void script(std::vector<double> draws) {
        runtime::random::Random::setCurrent(std::make_shared<ScriptedRandom>(std::move(draws)));
    }
};

// A scratch folder that is the game's data folder (what --save-dir gives) while it lives.
class ScratchDataDirectory : public ScratchDirectory {
public:
    explicit ScratchDataDirectory(std::string_view purpose)
        : ScratchDirectory(purpose) {
        runtime::platform::Directories::setDataDirectory(path());
    }
    ~ScratchDataDirectory() { runtime::platform::Directories::setDataDirectory({}); }
};

// An empty global registry, emptied again at the end.
class ScopedRegistry {
public:
    ScopedRegistry() { runtime::registry::Registry::clear(); }
    ~ScopedRegistry() { runtime::registry::Registry::clear(); }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;
};

// Environment variables set (or, for a null value, unset) for one scope, each put back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const char* name, const char* value) { set(name, value); }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : _saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const char* name, const char* value) {
        if (!_saved.contains(name)) {
            const char* old = std::getenv(name);
            _saved[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

// A program of this build that the tests run: every suite depends on the programs it runs, so they
// are built before it.
inline std::filesystem::path builtProgram(const std::filesystem::path& relative) {
    return std::filesystem::path(SNOUTWICK_BINARY_DIR) / relative;
}

// A whole file's bytes as text; empty when it can't be read.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace test_support
