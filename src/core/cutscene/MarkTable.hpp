#pragma once

#include "core/cutscene/MarkDefinition.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace core::cutscene {

// Marks by name: a document's "marks" object, or a player's or the elements' table of built-in marks.
class MarkTable {
public:
    static constexpr std::string_view MARK_DEFAULT = "default";

    // The marks of a "marks" object; nothing for any other value.
    static MarkTable read(const nlohmann::ordered_json& marks);
    // The built-in marks every player and every element starts from: the nine points of a box's edges
    // and centre ("topleft" ... "bottomright", also "center"), and "default" at the centre.
    static const MarkTable& base();

    // Finds a mark name as a scene or an object knows it: the context's own marks, then the table of
    // defaults, then a literal "[x,y]", and otherwise the context's "default" mark (its own one first).
    static MarkDefinition lookup(std::string_view name, const MarkTable& own, const MarkTable& defaults);

    const MarkDefinition* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    void set(std::string name, MarkDefinition mark);
    bool empty() const { return _marks.empty(); }
    const std::map<std::string, MarkDefinition, std::less<>>& marks() const { return _marks; }

private:
    std::map<std::string, MarkDefinition, std::less<>> _marks;
};

} // namespace core::cutscene
