/*
 * Turns the exception being handled into an escaped, bounded report, writes it to the log or
 * stderr and then passes it to the listeners. reportCurrent counts each call, then drops errors
 * raised during another report, repeats of the same origin and message, and new ones once the
 * number of distinct errors has reached its limit.
 */
#include "runtime/errors/UncaughtErrors.hpp"

#include "runtime/errors/Excerpt.hpp"

#include <cstdio>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace runtime::errors {

namespace {

// A name (an event type, a signal's or a state's name) quoted in an origin.
constexpr std::size_t MAX_NAME_BYTES = 60;

struct Entry {
    UncaughtErrors::ListenerId id;
    UncaughtErrors::Listener listener;
};

struct State {
    // Shared entries let deliver's copy of the list keep a listener alive while it runs, even
    // after removeListener drops it here.
    std::vector<std::shared_ptr<Entry>> listeners;
    UncaughtErrors::ListenerId nextId = 1;
    std::set<std::string> reported;
    bool overflowNoted = false;
    std::uint64_t caught = 0;
    UncaughtErrors::Log log;
    bool reporting = false;
};

// Never destroyed: objects that outlive main's end (held by other statics) may still let go of
// their listeners.
State& state() {
    static State* const shared = new State();
    return *shared;
}

void writeLine(const std::string& line) {
    State& s = state();
    if (s.log) {
        s.log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string currentMessage() {
    const std::exception_ptr current = std::current_exception();
    try {
        // Rethrowing is how the type is found; it needs a current exception, so reportCurrent must
        // be called while one is being handled.
        std::rethrow_exception(current);
    } catch (const std::exception& exception) {
        return Excerpt::escaped(exception.what(), UncaughtErrors::MAX_MESSAGE_BYTES);
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

void deliver(const UncaughtError& error) {
    State& s = state();
    writeLine("snoutwick: uncaught error in " + error.origin + ": " + error.message);
    // A listener may remove listeners, itself included.
    const auto listeners = s.listeners;
    for (const auto& entry : listeners) {
        try {
            entry->listener(error);
        } catch (...) {
            // A failing report must not become another report.
        }
    }
}

} // namespace

void UncaughtErrors::reportCurrent(std::string_view kind, std::string_view name) noexcept {
    State& s = state();
    // Counted before anything that can throw, so repeats, nested errors and failed reports are in
    // the total as well.
    ++s.caught;
    try {
        UncaughtError error;
        error.origin = std::string(kind);
        if (!name.empty()) {
            error.origin += ' ' + Excerpt::quoted(name, MAX_NAME_BYTES);
        }
        error.message = currentMessage();
        // An error raised while one is being reported (by the analytics, say) is only counted.
        if (s.reporting) {
            return;
        }
        // The name and message come escaped, so neither holds a raw newline that could blur where
        // the origin ends.
        const std::string key = error.origin + '\n' + error.message;
        if (s.reported.contains(key)) {
            return;
        }
        if (s.reported.size() >= MAX_DISTINCT) {
            if (!s.overflowNoted) {
                // Set before writing, so the notice is tried once until forgetReported clears the
                // flag.
                s.overflowNoted = true;
                writeLine("snoutwick: more uncaught errors follow; they are not reported");
            }
            return;
        }
        s.reported.insert(key);
        s.reporting = true;
        deliver(error);
        s.reporting = false;
    } catch (...) {
        // A log that throws lands here; a flag left set would silence every later report.
        s.reporting = false;
    }
}

UncaughtErrors::ListenerId UncaughtErrors::addListener(Listener listener) {
    if (!listener) {
        // Ids start at 1, so 0 can't name a listener.
        return 0;
    }
    State& s = state();
    const ListenerId id = s.nextId++;
    s.listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    return id;
}

bool UncaughtErrors::removeListener(ListenerId id) {
    return std::erase_if(state().listeners, [id](const auto& entry) { return entry->id == id; }) > 0;
}

std::uint64_t UncaughtErrors::caughtCount() {
    return state().caught;
}

void UncaughtErrors::setLog(Log log) {
    state().log = std::move(log);
}

// Lets errors seen before be reported again; the caught count and the listeners stay.
void UncaughtErrors::forgetReported() {
    State& s = state();
    s.reported.clear();
    s.overflowNoted = false;
}

} // namespace runtime::errors
