#pragma once

#include <string_view>

#include "persistence/value.h"

namespace PersistenceSystem::Core {

enum class LogType { Message = 0, Warning = 1, Error = 2 };

/// The persistence system's small log utility, writing to the engine log: messages at
/// information level, warnings at warning level, errors at error level.
class PersistenceLog {
  public:
    static void Log(std::string_view message, LogType logType);
    /// Logs the object's default text form.
    static void Log(const Value& message, LogType logType);
};

}  // namespace PersistenceSystem::Core
