/*
 * Demangles run-time type names through the C++ ABI, falling back to the raw name on failure.
 */
#include "common/composition/component_group.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Common::Entities::ComponentableObjects {

std::string TypeDisplayName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    // The demangler allocates with malloc; the string already holds a copy, and freeing null does
    // nothing.
    std::free(demangled);
    return name;
}

}  // namespace Common::Entities::ComponentableObjects
