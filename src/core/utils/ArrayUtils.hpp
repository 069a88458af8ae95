#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace core::utils {

// Operations on lists: typed lists (std::vector) and the lists of dynamic documents (JSON arrays).
// Where an operation takes several lists, arguments that are not lists are ignored, as in a document
// where a member may hold a single value instead of a list.
class ArrayUtils {
public:
    using List = nlohmann::ordered_json;

    ArrayUtils() = delete;

    // The keys as texts: the indices of a list (and the names of an object's members).
    template <class T>
    static std::vector<std::string> keys(const std::vector<T>& list) {
        return indexKeys(list.size());
    }
    static std::vector<std::string> keys(const List& list);

    template <class T>
    static std::vector<T> shallowCopy(const std::vector<T>& list) {
        return list;
    }
    static List shallowCopy(const List& list);

    // Pushes onto target the elements of each further list argument, in order; answers target.
    template <class T, class... Args>
    static std::vector<T>& append(std::vector<T>& target, const Args&... args) {
        (appendIfList(target, args), ...);
        return target;
    }
    template <class... Args>
    requires(std::same_as<Args, List>&&...) static List& append(List& target, const Args&... args) {
        if (!target.is_array()) {
            target = List::array();
        }
        (appendIfList(target, args), ...);
        return target;
    }

    // A new list with the elements of every list argument, in order.
    template <class T, class... Args>
    static std::vector<T> sum(const std::vector<T>& first, const Args&... rest) {
        std::vector<T> result(first);
        (appendIfList(result, rest), ...);
        return result;
    }
    template <class... Args>
    requires(std::same_as<Args, List>&&...) static List sum(const Args&... args) {
        List result = List::array();
        (appendIfList(result, args), ...);
        return result;
    }

    // A new list with each distinct element of the list arguments once, in order of first occurrence.
    template <class T, class... Args>
    static std::vector<T> mergeUnique(const std::vector<T>& first, const Args&... rest) {
        std::vector<T> all = sum(first, rest...);
        std::vector<T> result;
        for (const T& element : all) {
            if (std::find(result.begin(), result.end(), element) == result.end()) {
                result.push_back(element);
            }
        }
        return result;
    }
    template <class... Args>
    requires(std::same_as<Args, List>&&...) static List mergeUnique(const Args&... args) {
        return unique(sum(args...));
    }

private:
    static std::vector<std::string> indexKeys(std::size_t count);
    static List unique(const List& all);

    template <class T, class Arg>
    static void appendIfList(std::vector<T>& target, const Arg& arg) {
        if constexpr (std::is_same_v<Arg, std::vector<T>>) {
            if (&arg == &target) {
                // Inserting a vector's own range into it is undefined; copy first.
                const std::vector<T> copy(arg);
                target.insert(target.end(), copy.begin(), copy.end());
            } else {
                target.insert(target.end(), arg.begin(), arg.end());
            }
        }
    }
    static void appendIfList(List& target, const List& arg);
};

} // namespace core::utils
