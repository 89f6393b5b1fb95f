#pragma once

namespace WindowedUI::Core {

/// Marks an object that can hold a window's open or close routine: while a window's blocker
/// list holds any entry, its routine waits. Transitions are the usual blockers.
class IWindowBlocker {
  public:
    virtual ~IWindowBlocker() = default;
};

}  // namespace WindowedUI::Core
