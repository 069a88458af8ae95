#include "runtime/storage/LocalStore.hpp"

#include "runtime/platform/Directories.hpp"
#include "runtime/storage/AtomicFile.hpp"
#include "runtime/storage/JsonReader.hpp"
#include "runtime/storage/RegularFile.hpp"
#include "runtime/storage/StoreFileName.hpp"
#include "runtime/time/Clock.hpp"

namespace runtime::storage {

LocalStore::LocalStore(std::string name, std::filesystem::path file)
    : _name(std::move(name))
    , _file(std::move(file)) {}

LocalStore LocalStore::open(std::string name, std::filesystem::path folder) {
    if (folder.empty()) {
        folder = platform::Directories::dataDirectory();
    }
    std::filesystem::path file = folder / StoreFileName::fromStoreName(name);
    LocalStore store(std::move(name), std::move(file));
    store.load();
    return store;
}

void LocalStore::load() {
    AtomicFile::removeAbandonedTemporaries(_file);
    RegularFile::Result read = RegularFile::read(_file, MAX_FILE_BYTES);
    switch (read.status) {
    case RegularFile::Status::Missing:
        _found = Found::Nothing;
        return;
    case RegularFile::Status::Refused:
        keepAside("cannot read " + _file.string() + ": " + read.error);
        return;
    case RegularFile::Status::Read:
        break;
    }
    auto parsed = parse(read.bytes);
    if (!parsed) {
        keepAside(_file.string() + " is not a store");
        return;
    }
    _data = std::move(*parsed);
    _found = Found::Data;
}

std::optional<nlohmann::ordered_json> LocalStore::parse(std::string_view bytes) {
    // Writing a store back recurses once per level, so a crafted file nested deeply enough would
    // crash the game at its next flush: such a file is unreadable like any other bad one.
    auto parsed = JsonReader::parse(bytes, MAX_NESTING);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    return parsed;
}

void LocalStore::keepAside(const std::string& why) {
    _data = nlohmann::ordered_json::object();
    _lastError = why;
    const std::string stamp = std::to_string(time::Clock::current().millisecondsSinceEpoch());
    std::filesystem::path aside = _file;
    aside += ".corrupt-" + stamp;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++n) {
        aside = _file;
        aside += ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(_file, aside, error);
    if (error) {
        _found = Found::Locked;
        _lastError += "; cannot move it aside: " + error.message();
        return;
    }
    _found = Found::KeptAside;
    _keptAsideAs = aside;
}

void LocalStore::clear() {
    _data = nlohmann::ordered_json::object();
}

std::string LocalStore::serialize() const {
    // Texts that are not valid UTF-8 are written with replacement characters rather than failing the
    // whole store.
    return _data.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool LocalStore::flush(std::size_t reserveBytes) {
    if (_found == Found::Locked) {
        _lastError = _file.string() + " could not be read or moved aside; it is left as it is";
        return false;
    }
    if (!_data.is_object()) {
        // Only an object reads back as a store; writing anything else would lose the store next time.
        _lastError = "the tree of " + _name + " is not an object";
        return false;
    }
    const AtomicFile::Result result = AtomicFile::write(_file, serialize(), reserveBytes);
    if (!result.ok) {
        _lastError = result.error;
        return false;
    }
    _lastError.clear();
    return true;
}

} // namespace runtime::storage
