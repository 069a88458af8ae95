#pragma once

#include "runtime/memory/Object.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace modules::match3 {

// What the level, board and option definitions share: each wraps one object of a level document and
// answers a default for every key it does not find. Documents are shared by every reader and never
// written: a definition only looks keys up. A missing object, or a value that is no object, reads as
// an empty one. Keys switched off in the house style ("-- startCutscene") are simply unknown keys, and
// null (the closing "---") counts as absent.
//
// Make definitions with runtime::memory::create<T>(object).
class Match3Definition : public runtime::memory::Object {
public:
    using Json = nlohmann::ordered_json;
    using JsonPtr = std::shared_ptr<const Json>;

    // Drops the object; every getter then answers its default.
    virtual void shutdown();

    // The wrapped object (an empty one when there is none).
    const Json& object() const;

    // The member of a shared object as a pointer that keeps the whole document alive; null when the
    // object has no such member or it is null.
    static JsonPtr memberOf(const JsonPtr& object, std::string_view key);

protected:
    friend class runtime::memory::Construction;

    explicit Match3Definition(JsonPtr object);

    // The object as given (null after shutdown), for definitions over its members.
    const JsonPtr& sharedObject() const { return _object; }
    // The member under key, or null when it is absent or null.
    const Json* member(std::string_view key) const;
    // Each answers the fallback for a member that is absent or of another type.
    std::optional<std::string> readString(std::string_view key) const;
    bool readBool(std::string_view key, bool fallback) const;
    double readNumber(std::string_view key, double fallback) const;
    // Numbers are cut toward zero and held within the range of int.
    int readInt(std::string_view key, int fallback) const;

    static const Json& emptyObject();

private:
    JsonPtr _object;
};

} // namespace modules::match3
