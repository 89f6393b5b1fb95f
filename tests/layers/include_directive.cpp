/*
 * Scans source text line by line for include directives, without running a preprocessor, so
 * directives in inactive #if branches are found as well.
 */
#include "layers/include_directive.h"

namespace QfTest::Layers {

namespace {

std::string_view SkipBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

}  // namespace

std::vector<IncludeDirective> IncludeDirective::ReadAll(std::string_view source) {
    std::vector<IncludeDirective> found;
    int number = 0;
    std::size_t start = 0;
    while (start < source.size()) {
        // The last line may lack its newline; it then ends with the text.
        auto end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(start, end - start);
        start = end + 1;
        // Counted before the line can be skipped, so the numbers match those in the file.
        ++number;

        line = SkipBlanks(line);
        if (!line.starts_with('#'))
            continue;
        line = SkipBlanks(line.substr(1));
        if (!line.starts_with("include"))
            continue;
        // 7 is the length of "include". For #include_next the rest starts with an underscore and
        // is dropped below, as is a macro name.
        line = SkipBlanks(line.substr(7));
        if (line.empty() || (line[0] != '"' && line[0] != '<'))
            continue;
        const char close = line[0] == '"' ? '"' : '>';
        const auto closing = line.find(close, 1);
        if (closing == std::string_view::npos)
            continue;
        found.push_back({number, close == '"', std::string(line.substr(1, closing - 1))});
    }
    return found;
}

}  // namespace QfTest::Layers
