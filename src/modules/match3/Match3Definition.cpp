#include "modules/match3/Match3Definition.hpp"

#include "core/utils/MathUtils.hpp"

namespace modules::match3 {

Match3Definition::Match3Definition(JsonPtr object)
    : _object(std::move(object)) {}

void Match3Definition::shutdown() {
    _object.reset();
}

const Match3Definition::Json& Match3Definition::emptyObject() {
    static const Json empty = Json::object();
    return empty;
}

const Match3Definition::Json& Match3Definition::object() const {
    return _object && _object->is_object() ? *_object : emptyObject();
}

Match3Definition::JsonPtr Match3Definition::memberOf(const JsonPtr& object, std::string_view key) {
    if (!object || !object->is_object()) {
        return nullptr;
    }
    const auto found = object->find(key);
    if (found == object->end() || found->is_null()) {
        return nullptr;
    }
    return JsonPtr(object, &*found);
}

const Match3Definition::Json* Match3Definition::member(std::string_view key) const {
    const Json& wrapped = object();
    const auto found = wrapped.find(key);
    return found == wrapped.end() || found->is_null() ? nullptr : &*found;
}

std::optional<std::string> Match3Definition::readString(std::string_view key) const {
    const Json* value = member(key);
    return value != nullptr && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
}

bool Match3Definition::readBool(std::string_view key, bool fallback) const {
    const Json* value = member(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

double Match3Definition::readNumber(std::string_view key, double fallback) const {
    const Json* value = member(key);
    return value != nullptr && value->is_number() ? value->get<double>() : fallback;
}

int Match3Definition::readInt(std::string_view key, int fallback) const {
    const Json* value = member(key);
    return value != nullptr && value->is_number() ? core::utils::MathUtils::toInt32(value->get<double>())
                                                  : fallback;
}

} // namespace modules::match3
