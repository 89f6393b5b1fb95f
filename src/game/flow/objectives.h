#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Game::Managers {

/// The three objectives of every level.
enum class Objective : std::uint8_t {
    Finish,  ///< the level was won
    Unseen,  ///< won with no detection timer run out and no crime reported
    Par,     ///< won within the level's par time
};

inline constexpr Objective kObjectives[] = {Objective::Finish, Objective::Unseen, Objective::Par};

/// The word an objective is saved as ("finish", "unseen", "par").
std::string_view ToString(Objective objective);
/// The objective saved as `word`; none for a word this game does not know.
std::optional<Objective> ObjectiveFromString(std::string_view word);

/// A set of objectives.
class ObjectiveSet {
  public:
    constexpr ObjectiveSet() = default;

    bool Has(Objective o) const { return (bits_ & Bit(o)) != 0; }
    void Add(Objective o) { bits_ = static_cast<std::uint8_t>(bits_ | Bit(o)); }
    int Count() const;
    bool Empty() const { return bits_ == 0; }
    /// The objectives of either set.
    ObjectiveSet With(ObjectiveSet other) const { return FromBits(bits_ | other.bits_); }
    /// The objectives of this set that `other` lacks.
    ObjectiveSet Without(ObjectiveSet other) const { return FromBits(bits_ & ~other.bits_); }

    bool operator==(const ObjectiveSet&) const = default;

  private:
    static constexpr std::uint8_t Bit(Objective o) {
        return static_cast<std::uint8_t>(1u << static_cast<int>(o));
    }
    static ObjectiveSet FromBits(unsigned bits) {
        ObjectiveSet s;
        s.bits_ = static_cast<std::uint8_t>(bits);
        return s;
    }
    std::uint8_t bits_ = 0;
};

/// How one game went, as far as the objectives are concerned.
struct GameOutcome {
    bool won = false;
    /// No detection timer ran out and no crime was reported while the game ran.
    bool unseen = true;
    float playTime = 0.0f;  ///< seconds of play
    float parTime = 0.0f;   ///< the level's par time, seconds

    /// The objectives this game earned: none unless won; a time equal to par still counts.
    ObjectiveSet Earned() const;
};

}  // namespace Game::Managers
