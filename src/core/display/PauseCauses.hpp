#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace core::display {

// The named causes that hold a view paused. A view is paused from its first cause to the removal of
// its last; the two edges are what the owner's pause and unpause hooks react to.
class PauseCauses {
public:
    bool any() const { return !_causes.empty(); }
    bool contains(std::string_view cause) const { return _causes.contains(cause); }

    // True when this cause is the first one, so that the view has just become paused.
    bool add(std::string_view cause);
    // Removes one cause, or every cause when none is named; true when that ended the pause.
    bool remove(std::optional<std::string_view> cause);
    // Forgets every cause without it counting as an unpause.
    void clear() { _causes.clear(); }

private:
    std::set<std::string, std::less<>> _causes;
};

} // namespace core::display
