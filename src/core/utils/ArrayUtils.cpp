/*
 * Does the JSON side of the list operations: the header's templates hand lists one at a time to
 * appendIfList, and mergeUnique passes the joined list on to unique.
 */
#include "core/utils/ArrayUtils.hpp"

namespace core::utils {

std::vector<std::string> ArrayUtils::indexKeys(std::size_t count) {
    std::vector<std::string> result;
    result.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        result.push_back(std::to_string(index));
    }
    return result;
}

std::vector<std::string> ArrayUtils::keys(const List& list) {
    if (list.is_array()) {
        return indexKeys(list.size());
    }
    std::vector<std::string> result;
    if (list.is_object()) {
        for (const auto& item : list.items()) {
            result.push_back(item.key());
        }
    }
    return result;
}

ArrayUtils::List ArrayUtils::shallowCopy(const List& list) {
    return list.is_array() ? list : List::array();
}

void ArrayUtils::appendIfList(List& target, const List& arg) {
    if (!arg.is_array()) {
        return;
    }
    if (&arg == &target) {
        // Pushing into the array being iterated would invalidate the loop, so a list appended to
        // itself is copied first: [1, 2] becomes [1, 2, 1, 2].
        const List copy(arg);
        appendIfList(target, copy);
        return;
    }
    for (const List& element : arg) {
        target.push_back(element);
    }
}

ArrayUtils::List ArrayUtils::unique(const List& all) {
    List result = List::array();
    for (const List& element : all) {
        // Equality is the JSON library's, where 1 equals 1.0, so [1, 2, 1.0] gives [1, 2].
        if (std::find(result.begin(), result.end(), element) == result.end()) {
            result.push_back(element);
        }
    }
    return result;
}

} // namespace core::utils
