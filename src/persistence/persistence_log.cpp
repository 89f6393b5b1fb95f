/*
 * Sends each message to the engine log at the level its type selects; an object is first turned
 * into text.
 */
#include "persistence/persistence_log.h"

#include "engine/core/log.h"
#include "persistence/type_info.h"

namespace PersistenceSystem::Core {

void PersistenceLog::Log(std::string_view message, LogType logType) {
    switch (logType) {
        case LogType::Message:
            Engine::Log::Info(message);
            return;
        case LogType::Warning:
            Engine::Log::Warning(message);
            return;
        case LogType::Error:
            Engine::Log::Error(message);
            return;
    }
    // Reached only by a value outside the three enumerators, such as one made by a cast.
    Engine::Log::Info(message);
}

void PersistenceLog::Log(const Value& message, LogType logType) {
    // A null value is logged as empty text.
    Log(message.IsNull() ? std::string() : message.Type()->ToText(message.Get()), logType);
}

}  // namespace PersistenceSystem::Core
