#pragma once

#include <string>

namespace GameEvents {

/// Where a tool creates the asset of a type: a folder and a file name.
class AssetAttribute {
  public:
    virtual ~AssetAttribute() = default;
    virtual std::string Path() const = 0;
    virtual std::string Name() const = 0;
};

/// Marks an event type: its asset goes to "GameEvents" as "<name>Event".
class GameEventAttribute : public AssetAttribute {
  public:
    explicit GameEventAttribute(std::string name) : _name(std::move(name)) {}
    std::string Path() const override { return "GameEvents"; }
    std::string Name() const override { return _name + "Event"; }

  private:
    std::string _name;
};

}  // namespace GameEvents
