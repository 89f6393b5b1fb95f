#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QfTest::Layers {

/// One `#include` line of a source file.
struct IncludeDirective {
    int line = 0;         ///< 1-based
    bool quoted = false;  ///< "..." rather than <...>
    std::string path;

    /// Every include directive of `source`, in order. Directives inside comments are read too:
    /// a commented-out include is rare and harmless to check.
    static std::vector<IncludeDirective> ReadAll(std::string_view source);
};

}  // namespace QfTest::Layers
