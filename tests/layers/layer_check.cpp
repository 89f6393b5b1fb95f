/*
 * Checks a source tree against the layer tables written in its READMEs. The constructor loads the
 * tables and the only-from rules, and the three checks then read the tree and return violations.
 * Files are turned into include paths, such as game/base/skin.h, and Forbids judges a pair of
 * these, both for real includes and for what the READMEs claim. A folder's table ranks its direct
 * children, so a pair is decided at the first folder where the two paths part.
 */
#include "layers/layer_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace QfTest::Layers {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Empty pieces are left out, so "a//b/" gives a and b, and an empty path gives nothing.
std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Joins the first count parts, which must not exceed the parts there are; a count of 0 gives "",
// the key of the top table.
std::string Join(const std::vector<std::string>& parts, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += (i ? "/" : "") + parts[i];
    return out;
}

// `path` is `folder` or lies inside it.
bool IsUnder(std::string_view path, std::string_view folder) {
    // The slash test keeps a folder from matching a longer name: "app/x.h" is under "app",
    // "apple/x.h" is not.
    return path == folder ||
           (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

bool IsSource(const fs::path& p) {
    static const char* const kExtensions[] = {".h", ".hpp", ".inl", ".ipp", ".cpp", ".cc"};
    const auto ext = p.extension().string();
    return std::any_of(std::begin(kExtensions), std::end(kExtensions),
                       [&](const char* e) { return ext == e; });
}

bool IsReadme(const fs::path& p) {
    return p.filename() == "README.md";
}

bool HoldsSources(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && IsSource(entry.path()))
            return true;
    return false;
}

// The paragraphs of `text` that say what a folder must not include, with the line each starts on.
std::vector<std::pair<int, std::string>> MustNotIncludeParagraphs(const std::string& text) {
    std::vector<std::pair<int, std::string>> found;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool inside = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            inside = false;
            continue;
        }
        // Later lines join the entry begun above, whose number stays that of its first line. A
        // blank line ends it.
        if (inside) {
            found.back().second += " " + line;
            continue;
        }
        const auto at = line.find("Must not include");
        if (at == std::string::npos)
            continue;
        // What stands before the phrase is cut off, so names quoted there are not taken for
        // forbidden ones.
        found.emplace_back(number, line.substr(at));
        inside = true;
    }
    return found;
}

}  // namespace

std::string LayerViolation::Message() const {
    return file + ":" + std::to_string(line) + ": " + subject + ": " + rule;
}

LayerCheck::LayerCheck(fs::path checkout) : root(std::move(checkout)) {
    for (const auto& readme : Files(IsReadme)) {
        const std::string text = ReadText(readme);
        // The made-up file name x gives a path inside the README's folder, from which the key is
        // cut: src/game/README.md gives "game/x" and the key "game", while src/README.md gives
        // "x", which has no slash, and the key "".
        const std::string folder = IncludePathOf(readme.parent_path() / "x").value_or("/");
        const auto slash = folder.rfind('/');
        const std::string key = slash == std::string::npos ? "" : folder.substr(0, slash);
        if (auto table = LayerTable::Parse(text))
            tables.emplace(key, std::move(*table));
    }
    if (auto lines = FencedBlockWords(ReadText(root / "src" / "README.md"), "layers-only-from"))
        for (auto& words : *lines)
            if (!words.empty())
                onlyFrom.push_back({words.front(), {words.begin() + 1, words.end()}});
}

// The result points into the stored tables and is null for a folder without one.
const LayerTable* LayerCheck::TableOf(std::string_view folder) const {
    const auto it = tables.find(folder);
    return it == tables.end() ? nullptr : &it->second;
}

// Reverses IncludePathOf: app lies beside src in the checkout, whereas other include paths start
// inside src.
fs::path LayerCheck::OnDisk(std::string_view includePath) const {
    return IsUnder(includePath, "app") ? root / includePath : root / "src" / includePath;
}

std::string LayerCheck::ReadmeOf(std::string_view folder) const {
    const fs::path readme = (folder.empty() ? root / "src" : OnDisk(folder)) / "README.md";
    return readme.lexically_relative(root).generic_string();
}

// root/src/game/a.h becomes "game/a.h", and root/app/main.cpp becomes "app/main.cpp". A path whose
// relative form starts with ".." lies outside that base, and one outside both gives nullopt.
std::optional<std::string> LayerCheck::IncludePathOf(const fs::path& file) const {
    for (const auto& [base, prefix] : {std::pair{root / "src", ""}, std::pair{root / "app", "app"}}) {
        const fs::path rel = file.lexically_normal().lexically_relative(base);
        if (!rel.empty() && *rel.begin() != "..") {
            const std::string p = rel.generic_string();
            return *prefix ? std::string(prefix) + "/" + p : p;
        }
    }
    return std::nullopt;
}

std::optional<std::string> LayerCheck::Resolve(const fs::path& file, const IncludeDirective& include) const {
    // A quoted include is looked up beside the including file first, as compilers do, so a
    // neighbour wins over a file of the same path under src.
    if (include.quoted) {
        const fs::path beside = file.parent_path() / include.path;
        if (fs::exists(beside))
            return IncludePathOf(beside);
    }
    if (fs::exists(root / "src" / include.path))
        return IncludePathOf(root / "src" / include.path);
    // A header of ours that is not there (yet) is still judged by its path; anything else is a
    // library's header.
    const auto parts = Components(include.path);
    const LayerTable* top = TableOf("");
    // A bare name such as <vector> has one part and is left alone; "engine/new.h" is judged if the
    // top table names engine.
    if (parts.size() > 1 && top && top->Names(parts.front()))
        return fs::path(include.path).lexically_normal().generic_string();
    return std::nullopt;
}

std::vector<fs::path> LayerCheck::Files(bool (*wanted)(const fs::path&)) const {
    std::vector<fs::path> files;
    for (const char* top : {"src", "app"}) {
        // The directory iterator would throw on a folder that does not exist.
        if (!fs::is_directory(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file() && wanted(entry.path()))
                files.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the reports the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// Returns the broken rule as text, or nullopt if the include is allowed. The only-from rules come
// first; meeting them grants nothing by itself, as the tables still have to agree.
std::optional<std::string> LayerCheck::Forbids(std::string_view from, std::string_view to) const {
    for (const auto& rule : onlyFrom) {
        // A rule concerns includes that enter its target from outside; files within the target may
        // include each other.
        if (!IsUnder(to, rule.target) || IsUnder(from, rule.target))
            continue;
        // With no includers listed, none_of is true, so an outside file is refused and the message
        // says "itself".
        if (std::none_of(rule.includers.begin(), rule.includers.end(),
                         [&](const std::string& f) { return IsUnder(from, f); })) {
            std::string who;
            for (const auto& f : rule.includers)
                who += (who.empty() ? "" : ", ") + f;
            return rule.target + " may be included only from " + (who.empty() ? "itself" : who) + " (" +
                   ReadmeOf("") + ")";
        }
    }

    const auto a = Components(from);
    const auto b = Components(to);
    // Walks down the folders both paths share. For game/base/a.cpp and game/ui/b.h the first parts
    // are equal, so the table of game compares base with ui.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const std::string folder = Join(a, i);
        const LayerTable* table = TableOf(folder);
        // Without a table at this folder, nothing below it is ranked and the include is allowed.
        if (!table)
            return std::nullopt;
        if (a[i] == b[i])
            continue;
        const std::string where =
            "the layer table of " + ReadmeOf(folder) + " (" + table->Describe() + ", bottom first)";
        const std::string mine = Join(a, i + 1);
        const std::string theirs = Join(b, i + 1);
        // The last part is the file itself, which lies directly in the folder that has the table
        // and so has no level there. The same goes for the included file below.
        if (i + 1 == a.size())
            return mine + " lies outside the folders of " + where;
        if (i + 1 == b.size())
            return theirs + " lies outside the folders of " + where;
        const auto low = table->Level(a[i]);
        const auto high = table->Level(b[i]);
        if (!low)
            return mine + " is not in " + where;
        if (!high)
            return theirs + " is not in " + where;
        if (*low == *high)
            return mine + " may not include " + theirs + ": they are siblings in " + where;
        // Levels count upwards from the bottom, so a lower number on the including side means
        // reaching up.
        if (*low < *high)
            return mine + " may not include " + theirs + ", which is above it in " + where;
        // The target is lower, and tables further down do not matter once the paths have parted.
        return std::nullopt;
    }
    // Reached when the paths do not part, as when a file includes itself.
    return std::nullopt;
}

std::vector<LayerViolation> LayerCheck::CheckIncludes() const {
    std::vector<LayerViolation> found;
    for (const auto& file : Files(IsSource)) {
        const auto from = IncludePathOf(file);
        const std::string text = ReadText(file);
        for (const auto& include : IncludeDirective::ReadAll(text)) {
            const auto to = Resolve(file, include);
            // Without an include path on both sides there is nothing to compare; this is how
            // library headers drop out.
            if (!from || !to)
                continue;
            if (auto rule = Forbids(*from, *to)) {
                const std::string shown =
                    include.quoted ? "\"" + include.path + "\"" : "<" + include.path + ">";
                found.push_back({file.lexically_relative(root).generic_string(), include.line,
                                 "#include " + shown, std::move(*rule)});
            }
        }
    }
    return found;
}

std::vector<LayerViolation> LayerCheck::CheckTablesNameEveryFolder() const {
    std::vector<LayerViolation> found;
    for (const auto& [folder, table] : tables) {
        std::vector<std::pair<std::string, fs::path>> children;  // name, folder on disk
        const fs::path base = folder.empty() ? root / "src" : OnDisk(folder);
        for (const auto& entry : fs::directory_iterator(base))
            if (entry.is_directory())
                children.emplace_back(entry.path().filename().string(), entry.path());
        // The top table covers app as well, though on disk it is not a child of src.
        if (folder.empty() && fs::is_directory(root / "app"))
            children.emplace_back("app", root / "app");
        std::sort(children.begin(), children.end());
        for (const auto& [name, path] : children)
            if (!table.Names(name) && HoldsSources(path))
                found.push_back(
                    {path.lexically_relative(root).generic_string(), 0, "folder " + name,
                     "not in the layer table of " + ReadmeOf(folder) + " (" + table.Describe() + ")"});
    }
    return found;
}

// Tests the prose against the tables: a folder named in a "Must not include" paragraph has to be
// one that Forbids refuses too, otherwise the claim is reported.
std::vector<LayerViolation> LayerCheck::CheckReadmeClaims() const {
    std::vector<LayerViolation> found;
    const LayerTable* top = TableOf("");
    if (!top)
        return found;
    for (const auto& readme : Files(IsReadme)) {
        const auto here = IncludePathOf(readme);
        if (!here)
            continue;
        const std::string folder = fs::path(*here).parent_path().generic_string();
        for (const auto& [line, paragraph] : MustNotIncludeParagraphs(ReadText(readme))) {
            // Takes the backquoted names one pair at a time; a backquote without a partner ends
            // the paragraph.
            for (std::size_t open = paragraph.find('`'); open != std::string::npos;) {
                const auto close = paragraph.find('`', open + 1);
                if (close == std::string::npos)
                    break;
                std::string named = paragraph.substr(open + 1, close - open - 1);
                const bool above = paragraph.substr(0, open).ends_with("above ");
                // Moved on before the checks below, since the loop header has no step and their
                // continue would otherwise repeat the same name forever.
                open = paragraph.find('`', close + 1);
                // `engine/` and `engine` are to name the same folder.
                while (!named.empty() && named.back() == '/')
                    named.pop_back();
                // "anything above `x`" names what it may include; a file or library is no folder.
                if (above || named.empty() || !top->Names(Components(named).front()) ||
                    !fs::is_directory(OnDisk(named)))
                    continue;
                // Forbids takes the last part for a file, so both folders get an invented one: a
                // README in game/base that names `engine` is tested as game/base/x.h including
                // engine/x.h.
                if (!Forbids(folder + "/x.h", named + "/x.h"))
                    found.push_back({readme.lexically_relative(root).generic_string(), line,
                                     "\"Must not include: `" + named + "`\"",
                                     "the layer tables let " + folder + " include " + named});
            }
        }
    }
    return found;
}

}  // namespace QfTest::Layers
