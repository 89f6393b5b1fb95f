#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/date_time.h"
#include "persistence/persistence_object.h"

// Classes of the shapes the persistence tests need, registered once for the whole test
// program (see test_types.cpp).
namespace PersistenceTests {

using PersistenceSystem::Core::DateTime;

/// The game's progress record, as the game registers it.
struct PlayerData {
    std::int32_t Money = 0;
    std::int32_t Level = 1;
    std::int32_t NearMissCount = 0;
};

struct Point {
    float X = 0;
    bool On = false;
    bool operator==(const Point&) const = default;
};

/// The second worked example of the save format.
struct Profile {
    std::string Nick;
    std::vector<std::int32_t> Scores;
    Point Pos;
    std::unique_ptr<Point> Nothing;
    DateTime When;
};

enum class Mood : std::int32_t { Calm = 0, Alert = 1, Angry = 2 };
enum class Permission : std::int32_t { None = 0, Read = 1, Write = 2 };

struct Item {
    std::string Name;
    std::int32_t Count = 0;
    float Weight = 0;
    bool operator==(const Item&) const = default;
};

/// A record holding a list of small objects.
struct Inventory {
    std::string Owner;
    std::vector<Item> Items;
};

/// Only the marked (private) member is saved.
class Marked {
  public:
    std::int32_t plain = 1;
    std::int32_t Secret() const { return secret_; }
    void SetSecret(std::int32_t v) { secret_ = v; }
    static void Register();

  private:
    std::int32_t secret_ = 7;
};

/// Marked only through a non-public property: marked, but nothing is collected.
class MarkedPrivateProperty {
  public:
    std::int32_t visible = 3;
    static void Register();

  private:
    std::int32_t Hidden() const { return 9; }
};

struct WithExcluded {
    std::int32_t Keep = 1;
    std::int32_t Skip = 2;
};

struct Hidden {
    std::int32_t Inside = 5;
};

struct HasHidden {
    Hidden Gone;
    std::int32_t After = 8;
};

struct WithStatic {
    static std::int32_t Count;
    std::int32_t Value = 4;
};

/// Saves and loads itself: an extra "Answer" and then its default members.
class Hooked : public PersistenceSystem::Core::IPersistenceObject {
  public:
    std::int32_t A = 1;
    std::int32_t B = 2;
    std::int32_t answerRead = 0;

    void Write(PersistenceSystem::Core::PersistenceWriter& writer,
               PersistenceSystem::Core::PersistenceContext* context) override;
    void Read(PersistenceSystem::Core::PersistenceReader& reader,
              PersistenceSystem::Core::PersistenceContext* context) override;
};

/// Refers to another object without owning it, so two can form a cycle.
struct Linked {
    std::int32_t Id = 0;
    Linked* Other = nullptr;
};

struct Deep {
    std::int32_t Depth = 0;
    std::unique_ptr<Deep> Child;
};

struct BaseRecord {
    std::int32_t Id = 0;
};

struct DerivedRecord : BaseRecord {
    std::string Label;
};

struct Shape {
    virtual ~Shape() = default;
    std::int32_t Sides = 0;
};

struct Square : Shape {
    float Side = 0;
};

struct Drawing {
    std::vector<std::unique_ptr<Shape>> Shapes;
};

struct ListHolder {
    std::vector<std::int32_t> Prefilled{100, 200};
    std::unique_ptr<std::vector<std::int32_t>> Maybe;
};

struct AllPrimitives {
    bool B = false;
    std::int16_t I16 = 0;
    std::uint16_t U16 = 0;
    std::int32_t I32 = 0;
    std::uint32_t U32 = 0;
    std::int64_t I64 = 0;
    std::uint64_t U64 = 0;
    float F = 0;
    double D = 0;
    std::string S;
    Mood M = Mood::Calm;
};

struct ByteHolder {
    std::uint8_t Small = 0;
};

struct SByteHolder {
    std::int8_t Tiny = 0;
};

struct Timed {
    DateTime When;
};

struct Named {
    std::string Title;
    std::int32_t After = 0;
};

/// A property with a setter and a read-only one.
class WithProperties {
  public:
    std::int32_t Field = 0;
    std::int32_t Get() const { return value_; }
    void Set(std::int32_t v) { value_ = v; }

  private:
    std::int32_t value_ = 11;
};

/// The record the random round trips generate.
struct RandomRecord {
    std::string Name;
    std::int32_t Count = 0;
    std::int64_t Big = 0;
    std::uint32_t Unsigned = 0;
    float Ratio = 0;
    bool Flag = false;
    Mood State = Mood::Calm;
    Point Where;
    DateTime When;
    std::vector<Item> Items;
    std::vector<std::string> Tags;
    std::unique_ptr<RandomRecord> Child;
};

/// Lists inside list elements, with an element the constructor puts in first.
struct Warehouse {
    std::vector<Inventory> Rooms;
    Warehouse() { Rooms.push_back(Inventory{"built-in", {Item{"crate", 1, 0}}}); }
};

/// A data asset: loads get it from a factory, not from a constructor.
struct SkinAsset {
    std::string Name;
};

struct Outfit {
    SkinAsset* Skin = nullptr;
    std::int32_t Size = 0;
};

/// Registers every class above in the program's type list (once).
void RegisterTestTypes();

}  // namespace PersistenceTests
