/*
 * Wraps a shared, read-only JSON object and routes the typed lookups through object(), which puts
 * an empty object in place of a missing one. The readers therefore need no null checks of their
 * own.
 */
#include "modules/match3/Match3Definition.hpp"

#include "core/utils/JsonRead.hpp"

namespace modules::match3 {

Match3Definition::Match3Definition(JsonPtr object)
    : _object(std::move(object)) {}

void Match3Definition::shutdown() {
    _object.reset();
}

const Match3Definition::Json& Match3Definition::emptyObject() {
    // Being static, the object outlives the call, so the returned reference stays valid.
    static const Json empty = Json::object();
    return empty;
}

const Match3Definition::Json& Match3Definition::object() const {
    return _object ? core::utils::JsonRead::asObject(*_object) : emptyObject();
}

Match3Definition::JsonPtr Match3Definition::memberOf(const JsonPtr& object, std::string_view key) {
    if (!object) {
        return nullptr;
    }
    const Json& found = core::utils::JsonRead::member(*object, key);
    // The pointer shares ownership with object but points at the member inside it, so the member
    // stays valid while just this pointer is held.
    return found.is_null() ? nullptr : JsonPtr(object, &found);
}

// Unlike the result of memberOf, this raw pointer keeps nothing alive; it is good only while the
// document is.
const Match3Definition::Json* Match3Definition::member(std::string_view key) const {
    const Json& found = core::utils::JsonRead::member(object(), key);
    return found.is_null() ? nullptr : &found;
}

std::optional<std::string> Match3Definition::readString(std::string_view key) const {
    return core::utils::JsonRead::optionalString(core::utils::JsonRead::member(object(), key));
}

bool Match3Definition::readBool(std::string_view key, bool fallback) const {
    return core::utils::JsonRead::boolAt(object(), key, fallback);
}

double Match3Definition::readNumber(std::string_view key, double fallback) const {
    return core::utils::JsonRead::numberAt(object(), key, fallback);
}

int Match3Definition::readInt(std::string_view key, int fallback) const {
    return core::utils::JsonRead::intAt(object(), key, fallback);
}

} // namespace modules::match3
