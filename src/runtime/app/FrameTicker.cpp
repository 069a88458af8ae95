/*
 * Keeps callbacks in one process-wide list and runs them on each tick. Removal marks an entry, and
 * the erase waits until the outermost tick has ended, tracked by a depth counter, so ticks may
 * nest. Nothing here locks, so calls have to come from one thread.
 */
#include "runtime/app/FrameTicker.hpp"

#include "runtime/errors/UncaughtErrors.hpp"

#include <algorithm>

namespace runtime::app {

namespace {

FrameTicker::Token nextToken = 1;
int tickDepth = 0;

} // namespace

std::vector<std::unique_ptr<FrameTicker::Entry>>& FrameTicker::entries() {
    static std::vector<std::unique_ptr<Entry>> list;
    return list;
}

FrameTicker::Token FrameTicker::addFrameCallback(std::function<void()> callback) {
    // Token 0 reports an empty callback, which is not stored.
    if (!callback) {
        return 0;
    }
    entries().push_back(std::make_unique<Entry>(Entry{nextToken, std::move(callback)}));
    return nextToken++;
}

bool FrameTicker::removeFrameCallback(Token token) {
    for (const auto& entry : entries()) {
        if (entry->token == token && !entry->removed) {
            entry->removed = true;
            if (tickDepth == 0) {
                compact();
            }
            return true;
        }
    }
    return false;
}

std::size_t FrameTicker::size() {
    return static_cast<std::size_t>(
        std::count_if(entries().begin(), entries().end(),
                      [](const std::unique_ptr<Entry>& entry) { return !entry->removed; }));
}

void FrameTicker::compact() {
    std::erase_if(entries(), [](const std::unique_ptr<Entry>& entry) { return entry->removed; });
}

void FrameTicker::tick() {
    ++tickDepth;
    struct Guard {
        ~Guard() {
            if (--tickDepth == 0) {
                FrameTicker::compact();
            }
        }
    } guard;
    // Entries stay in place until the outermost tick ends, so a running callback keeps its function.
    const std::size_t count = entries().size();
    for (std::size_t i = 0; i < count; ++i) {
        // Adding a callback may move the vector's storage, but each Entry has its own heap
        // allocation, so this reference stays valid through the call.
        Entry& entry = *entries()[i];
        if (!entry.removed) {
            errors::UncaughtErrors::guard("a frame callback", {}, entry.callback);
        }
    }
}

} // namespace runtime::app
