#pragma once

#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Common::Math {

/// Moving an element of a list and picking the element with the smallest key.
class ListExtensions {
  public:
    ListExtensions() = delete;

    /// Takes the element at `oldIndex` out and inserts it at `newIndex`, or at `newIndex` - 1
    /// when moving forward, so it lands just before the element that stood at `newIndex`.
    /// Throws std::out_of_range for an index outside the list.
    template <class T>
    static std::vector<T>& Move(std::vector<T>& list, int oldIndex, int newIndex) {
        const int count = static_cast<int>(list.size());
        const int insertAt = oldIndex < newIndex ? newIndex - 1 : newIndex;
        if (oldIndex < 0 || oldIndex >= count || insertAt < 0 || insertAt > count - 1)
            throw std::out_of_range("ListExtensions::Move: cannot move index " + std::to_string(oldIndex) +
                                    " to " + std::to_string(newIndex) + " in a list of " +
                                    std::to_string(count));
        T item = std::move(list[static_cast<std::size_t>(oldIndex)]);
        list.erase(list.begin() + oldIndex);
        list.insert(list.begin() + insertAt, std::move(item));
        return list;
    }

    /// The element whose key is smallest under `less` (the key's `<` by default); the earliest
    /// of equal keys wins. An empty `selector` throws std::invalid_argument naming "selector";
    /// an empty `source` throws std::logic_error "Sequence contains no elements".
    template <std::ranges::input_range R, class Selector, class Less = std::less<>>
    static std::ranges::range_value_t<R> MinBy(R&& source, Selector selector, Less less = {}) {
        if constexpr (std::is_constructible_v<bool, const Selector&> && !std::is_class_v<Selector>) {
            if (!selector)
                throw std::invalid_argument("Value cannot be null. (Parameter 'selector')");
        } else if constexpr (IsFunction<Selector>::value) {
            if (!selector)
                throw std::invalid_argument("Value cannot be null. (Parameter 'selector')");
        }
        auto it = std::ranges::begin(source);
        const auto end = std::ranges::end(source);
        if (it == end)
            throw std::logic_error("Sequence contains no elements");
        std::ranges::range_value_t<R> best = *it;
        auto bestKey = std::invoke(selector, best);
        for (++it; it != end; ++it) {
            auto key = std::invoke(selector, *it);
            if (std::invoke(less, key, bestKey)) {
                best = *it;
                bestKey = std::move(key);
            }
        }
        return best;
    }

  private:
    template <class F>
    struct IsFunction : std::false_type {};
    template <class Sig>
    struct IsFunction<std::function<Sig>> : std::true_type {};
};

}  // namespace Common::Math
