#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::storage {

// One named local store: a tree of plain values (objects, lists, texts, numbers, Booleans) read into
// memory when opened and written back only by flush. Each store is one JSON file in a folder (the
// data directory unless told otherwise). Numbers keep their kind through a write and a read: whole
// numbers (64-bit millisecond times included) stay whole, reals stay real; reals that are not finite
// are written as null, as JSON has no other spelling for them.
//
// Safety of what is already saved: a write replaces the file atomically (AtomicFile), so a crash or a
// failed write leaves the previous content, and opening a store removes the temporary files of its
// writes that were killed on the way; a file that cannot be read or parsed is moved aside as
// "<file>.corrupt-<ms since the epoch>" and the store opens empty; and a file that can be neither read
// nor moved aside is never overwritten by this store. Only a regular file of at most MAX_FILE_BYTES is
// read: anything else in its place (a FIFO, a device, a huge sparse file) is moved aside unread.
//
// Two stores opened on the same name are independent copies; the last flush wins.
class LocalStore {
public:
    enum class Found {
        Nothing,   // no file yet: a store that was never written
        Data,      // the file was read
        KeptAside, // the file could not be read and was moved aside
        Locked,    // the file could not be read nor moved aside: flush refuses to replace it
    };

    // Reads the store `name` from `folder` (Directories::dataDirectory() when empty).
    static LocalStore open(std::string name, std::filesystem::path folder = {});

    const std::string& name() const { return _name; }
    const std::filesystem::path& file() const { return _file; }
    Found found() const { return _found; }
    // Where an unreadable file went, when it was moved aside.
    const std::optional<std::filesystem::path>& keptAsideAs() const { return _keptAsideAs; }

    // The tree: an object at the top (flush refuses anything else).
    nlohmann::ordered_json& data() { return _data; }
    const nlohmann::ordered_json& data() const { return _data; }
    bool isEmpty() const { return _data.empty(); }
    // Empties the tree in memory; the file changes at the next flush.
    void clear();

    // Writes the tree to the file. With reserveBytes, the write asks for that much room first. Answers
    // false when nothing was written (the old file is as it was); lastError says why.
    bool flush(std::size_t reserveBytes = 0);
    const std::string& lastError() const { return _lastError; }

    // The text that flush writes, and the tree that a store file's text holds (nothing when it holds
    // no store).
    std::string serialize() const;
    static std::optional<nlohmann::ordered_json> parse(std::string_view bytes);
    // The deepest nesting of objects and lists a store may have.
    static constexpr int MAX_NESTING = 256;
    // The largest store file that is read: a store of ten thousand plays of the difficulty tuner is
    // about 2.7 MB, one of 160,000 about 43 MB.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{128} << 20;

private:
    LocalStore(std::string name, std::filesystem::path file);
    void load();
    void keepAside(const std::string& why);

    std::string _name;
    std::filesystem::path _file;
    nlohmann::ordered_json _data = nlohmann::ordered_json::object();
    Found _found = Found::Nothing;
    std::optional<std::filesystem::path> _keptAsideAs;
    std::string _lastError;
};

} // namespace runtime::storage
