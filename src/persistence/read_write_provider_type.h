#pragma once

#include <string>

namespace PersistenceSystem::Core {

/// The text formats a writer or reader provider can stand for.
enum class ReadWriteProviderType { Json = 0, XML = 1 };

/// The enumerator's name ("Json", "XML").
std::string ToString(ReadWriteProviderType type);

}  // namespace PersistenceSystem::Core
