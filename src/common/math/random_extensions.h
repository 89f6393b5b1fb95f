#pragma once

#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace Common::Math {

/// Random picks through the engine's one seedable random source.
class RandomExtensions {
  public:
    RandomExtensions() = delete;

    /// A uniformly drawn element; a default-made T for an empty list.
    template <class T>
    static T RandomElement(const std::vector<T>& list) {
        if (list.empty())
            return T{};
        return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    /// Uniform over [min, max) without `except`. Throws std::invalid_argument when no value is left.
    static int RandomIntExcept(int min, int max, int except);
    /// Uniform over [min, max) without the listed values, whatever their order; repeats and
    /// values outside the range are ignored. Throws std::invalid_argument when no value is left.
    static int RandomIntExcept(int min, int max, const std::vector<int>& except);

    /// A new list with the elements in random order (forward Fisher–Yates); the source is unchanged.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& sourceList) {
        std::vector<T> copy = sourceList;
        const int n = static_cast<int>(copy.size());
        if (n <= 1)
            return copy;
        for (int i = 1; i <= n - 1; ++i) {
            const int j = Engine::Random::Range(i - 1, n);
            std::swap(copy[static_cast<std::size_t>(i - 1)], copy[static_cast<std::size_t>(j)]);
        }
        return copy;
    }
};

}  // namespace Common::Math
