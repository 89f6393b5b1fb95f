#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Common {

/// A fixed list of 52 nicknames for made-up opponents, and random picks from it.
class FakeNicknames {
  public:
    FakeNicknames() = delete;

    /// The 52 nicknames, always in the same order.
    static const std::vector<std::string>& Nicknames();
    /// One nickname, uniformly drawn.
    static const std::string& GetRandomNickName();
    /// `count` different nicknames in the order drawn; none when `count` exceeds the list.
    /// Throws std::invalid_argument for a negative count.
    static std::optional<std::vector<std::string>> GetRandomNickNames(int count);
};

}  // namespace Common
