#include "common/math/random_extensions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Common::Math {

int RandomExtensions::RandomIntExcept(int min, int max, int except) {
    return RandomIntExcept(min, max, std::vector<int>{except});
}

int RandomExtensions::RandomIntExcept(int min, int max, const std::vector<int>& except) {
    // Only distinct values inside the range take part, in ascending order: each one the draw
    // reaches or passes moves it up by one, which skips exactly the excluded values.
    std::vector<int> skip;
    for (int e : except)
        if (e >= min && e < max)
            skip.push_back(e);
    std::sort(skip.begin(), skip.end());
    skip.erase(std::unique(skip.begin(), skip.end()), skip.end());

    const long long left = static_cast<long long>(max) - min - static_cast<long long>(skip.size());
    if (left <= 0)
        throw std::invalid_argument("RandomExtensions::RandomIntExcept: no value of [" + std::to_string(min) +
                                    ", " + std::to_string(max) + ") is left to draw");
    int i = Engine::Random::Range(min, max - static_cast<int>(skip.size()));
    for (int e : skip)
        if (i >= e)
            ++i;
    return i;
}

}  // namespace Common::Math
