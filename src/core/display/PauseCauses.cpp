/*
 * Keeps a set of cause names and returns true only when a call turns it from empty to non-empty or
 * back.
 */
#include "core/display/PauseCauses.hpp"

namespace core::display {

bool PauseCauses::add(std::string_view cause) {
    // The size alone is not enough: adding the sole cause again also leaves one entry.
    return _causes.emplace(cause).second && _causes.size() == 1;
}

bool PauseCauses::remove(std::optional<std::string_view> cause) {
    if (_causes.empty()) {
        return false;
    }
    if (!cause) {
        _causes.clear();
        return true;
    }
    const auto found = _causes.find(*cause);
    if (found == _causes.end()) {
        return false;
    }
    _causes.erase(found);
    return _causes.empty();
}

} // namespace core::display
