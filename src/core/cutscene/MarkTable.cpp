/*
 * Resolves a mark name to a position through a chain of fallbacks that ends in a value for any
 * name. A table is filled from JSON or by set, while base builds the shared built-in table once,
 * on first use. lookup asks the two tables it is given and turns to that shared one only as a last
 * resort.
 */
#include "core/cutscene/MarkTable.hpp"

namespace core::cutscene {

MarkTable MarkTable::read(const nlohmann::ordered_json& marks) {
    MarkTable table;
    if (!marks.is_object()) {
        return table;
    }
    for (const auto& [name, value] : marks.items()) {
        table.set(name, MarkDefinition::read(value));
    }
    return table;
}

const MarkTable& MarkTable::base() {
    static const MarkTable table = [] {
        MarkTable marks;
        // Each pair is x, then y, as a fraction of the box, with y growing downwards: "bottomleft"
        // is {0.0, 1.0}.
        marks.set("topleft", {0.0, 0.0});
        marks.set("middleleft", {0.0, 0.5});
        marks.set("bottomleft", {0.0, 1.0});
        marks.set("topcenter", {0.5, 0.0});
        marks.set("middlecenter", {0.5, 0.5});
        marks.set("center", {0.5, 0.5});
        marks.set("bottomcenter", {0.5, 1.0});
        marks.set("topright", {1.0, 0.0});
        marks.set("middleright", {1.0, 0.5});
        marks.set("bottomright", {1.0, 1.0});
        marks.set(std::string(MARK_DEFAULT), {0.5, 0.5});
        return marks;
    }();
    return table;
}

MarkDefinition MarkTable::lookup(std::string_view name, const MarkTable& own, const MarkTable& defaults) {
    if (const MarkDefinition* found = own.find(name)) {
        return *found;
    }
    if (const MarkDefinition* found = defaults.find(name)) {
        return *found;
    }
    if (const std::optional<MarkDefinition> literal = MarkDefinition::literal(name)) {
        return *literal;
    }
    // An unknown or misspelt name gets here without an error; a caller that must notice a missing
    // mark asks contains or find first.
    if (const MarkDefinition* found = own.find(MARK_DEFAULT)) {
        return *found;
    }
    if (const MarkDefinition* found = defaults.find(MARK_DEFAULT)) {
        return *found;
    }
    // Dereferenced without a check, which holds only as long as base sets a "default" entry.
    return *base().find(MARK_DEFAULT);
}

const MarkDefinition* MarkTable::find(std::string_view name) const {
    const auto found = _marks.find(name);
    return found == _marks.end() ? nullptr : &found->second;
}

// A name that is already there gets the new mark in place of the old one.
void MarkTable::set(std::string name, MarkDefinition mark) {
    _marks.insert_or_assign(std::move(name), mark);
}

} // namespace core::cutscene
