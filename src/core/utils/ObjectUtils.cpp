/*
 * Helpers over ordered JSON values. Those that need an object check the value's kind first, so
 * another kind gives an empty or default result, or is left as it was, instead of raising a
 * library exception. The two path readers share one walk: findFromPath returns a pointer into the
 * caller's document, and getFromPath copies what it points at.
 */
#include "core/utils/ObjectUtils.hpp"

namespace core::utils {

void ObjectUtils::empty(Object& object) {
    if (object.is_object()) {
        object.clear();
    }
}

bool ObjectUtils::isEmpty(const Object& object) {
    // A string, number or boolean is never empty here, not even the text "", because the library's
    // empty() is true only for null and for containers without elements.
    return object.empty();
}

std::size_t ObjectUtils::length(const Object& object) {
    // size() is 1 for a string, number or boolean, so without the kind check a scalar would count
    // as holding one value.
    return object.is_structured() ? object.size() : 0;
}

std::vector<std::string> ObjectUtils::keys(const Object& object) {
    std::vector<std::string> result;
    if (object.is_object()) {
        result.reserve(object.size());
        for (const auto& item : object.items()) {
            result.push_back(item.key());
        }
    }
    return result;
}

ObjectUtils::Object ObjectUtils::clone(const Object& value) {
    return value;
}

void ObjectUtils::add(Object& target, const Object& source) {
    if (!source.is_object()) {
        return;
    }
    if (target.is_null()) {
        target = Object::object();
    }
    if (!target.is_object()) {
        return;
    }
    // Nested objects are replaced whole, not merged: adding {"a":{"y":2}} to {"a":{"x":1}} leaves
    // {"a":{"y":2}}.
    for (const auto& item : source.items()) {
        target[item.key()] = item.value();
    }
}

ObjectUtils::Object ObjectUtils::getFromPath(const Object& object, std::string_view path,
                                             const Object& defaultValue) {
    const Object* found = findFromPath(object, path);
    return found != nullptr ? *found : defaultValue;
}

const ObjectUtils::Object* ObjectUtils::findFromPath(const Object& object, std::string_view path) {
    // The result points into the document, so it holds only until that document is changed or
    // destroyed.
    const Object* current = &object;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        const bool last = slash == std::string_view::npos;
        const std::string_view piece = path.substr(start, last ? std::string_view::npos : slash - start);
        // The last piece is looked up even when it is empty or ".": "a/./b" reads a and then b,
        // but "a/" reads a and then the key "".
        if (last || (!piece.empty() && piece != ".")) {
            if (!current->is_object()) {
                return nullptr;
            }
            const auto found = current->find(piece);
            if (found == current->end()) {
                return nullptr;
            }
            current = &*found;
        }
        if (last) {
            return current;
        }
        start = slash + 1;
    }
}

void ObjectUtils::describe(const Object&, bool, std::string_view) {}

void ObjectUtils::describeJSON(const Object&) {}

} // namespace core::utils
