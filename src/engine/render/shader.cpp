/*
 * Answers tag queries on a shader's sub-shaders and keeps the process-wide table of shaders by
 * name. Find and Register both reach the table through GetTable, whose first call fills in the
 * built-in shaders, so neither ever sees it without them.
 */
#include "engine/render/shader.h"

#include <mutex>

#include "engine/render/builtin_shaders.h"

namespace Engine::Render {

Shader::Shader(std::string name, std::vector<SubShader> subShaders)
    : name_(std::move(name)), subShaders_(std::move(subShaders)) {}

std::string Shader::Tag(const std::string& tag) const {
    if (subShaders_.empty())
        return {};
    auto it = subShaders_[0].tags.find(tag);
    return it == subShaders_[0].tags.end() ? std::string() : it->second;
}

// Candidates are tried in stored order and the first match wins; a sub-shader without the tag is
// skipped.
const SubShader* Shader::FindSubShader(const std::string& tag, const std::string& value) const {
    if (subShaders_.empty())
        return nullptr;
    if (tag.empty())
        return &subShaders_[0];
    for (const SubShader& s : subShaders_) {
        auto it = s.tags.find(tag);
        if (it != s.tags.end() && it->second == value)
            return &s;
    }
    return nullptr;
}

namespace {
struct Table {
    // The transparent comparator lets Find search by string_view without building a std::string.
    std::map<std::string, const Shader*, std::less<>> byName;
    std::vector<std::unique_ptr<Shader>> all;  // never shrinks: materials keep plain pointers
};

Table& GetTable() {
    static Table table;
    static std::once_flag builtins;
    std::call_once(builtins, [] {
        for (Shader& s : BuiltinShaders::All()) {
            // Each shader gets its own heap allocation, so its address holds when the vector
            // grows.
            table.all.push_back(std::make_unique<Shader>(std::move(s)));
            table.byName[table.all.back()->Name()] = table.all.back().get();
        }
    });
    return table;
}
}  // namespace

const Shader* ShaderLibrary::Find(std::string_view name) {
    Table& t = GetTable();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const Shader& ShaderLibrary::Register(Shader shader) {
    Table& t = GetTable();
    t.all.push_back(std::make_unique<Shader>(std::move(shader)));
    // The built-ins are already in the table here, so registering one of their names replaces that
    // entry instead of being overwritten by a later fill.
    t.byName[t.all.back()->Name()] = t.all.back().get();
    return *t.all.back();
}

}  // namespace Engine::Render
