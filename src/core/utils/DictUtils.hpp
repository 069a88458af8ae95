#pragma once

#include <vector>

namespace core::utils {

// Operations on dictionaries: maps whose keys may be objects as well as texts.
class DictUtils {
public:
    DictUtils() = delete;

    // Deletes every key.
    template <class Map>
    static void empty(Map& dictionary) {
        dictionary.clear();
    }

    template <class Map>
    static bool isEmpty(const Map& dictionary) {
        return dictionary.empty();
    }

    // A new list of the keys, objects as they are.
    template <class Map>
    static std::vector<typename Map::key_type> keys(const Map& dictionary) {
        std::vector<typename Map::key_type> result;
        result.reserve(dictionary.size());
        for (const auto& entry : dictionary) {
            result.push_back(entry.first);
        }
        return result;
    }
};

} // namespace core::utils
