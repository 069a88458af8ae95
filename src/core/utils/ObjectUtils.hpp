#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace core::utils {

// Operations on dynamic objects (JSON objects with text keys).
class ObjectUtils {
public:
    using Object = nlohmann::ordered_json;

    ObjectUtils() = delete;

    // Deletes every key.
    static void empty(Object& object);
    // True when the value holds nothing (an empty object or array, or null).
    static bool isEmpty(const Object& object);
    // The number of values held by an object or list; 0 for anything else.
    static std::size_t length(const Object& object);
    // The keys of an object, in its order; nothing for any other value.
    static std::vector<std::string> keys(const Object& object);
    // A deep copy that shares nothing with the source.
    static Object clone(const Object& value);
    // Copies every key of source into target, replacing what target had under it.
    static void add(Object& target, const Object& source);
    // Walks the path's pieces (split at "/") down through nested objects. Empty pieces and "." are
    // skipped except the last one; a missing key or a value that is not an object on the way gives
    // the default.
    static Object getFromPath(const Object& object, std::string_view path,
                              const Object& defaultValue = nullptr);
    // The same walk without a copy: the value at the path, or null where getFromPath gives the default.
    static const Object* findFromPath(const Object& object, std::string_view path);
    // Debugging dumps; they write nothing.
    static void describe(const Object& object, bool recurse = false, std::string_view indent = "");
    static void describeJSON(const Object& object);
};

} // namespace core::utils
