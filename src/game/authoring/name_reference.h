#pragma once

#include <string>
#include <vector>

namespace Game::Authoring {

class JsonView;

/// A name that authored content uses to refer to something defined elsewhere (a skin, a
/// window, a state, an attire, a prop of the same level); the content check makes sure each one
/// exists.
struct NameReference {
    enum class Kind { Skin, Window, State, Attire, Prop };
    Kind kind;
    std::string name;
    std::string file;
    std::string location;  ///< JSON pointer of the value holding the name
    /// For `Kind::Prop`: the registered prop kind the named prop must be of.
    std::string propType;
};

using NameReferences = std::vector<NameReference>;

/// Notes that `value`'s member `key` holds `name`, a reference the content check resolves.
void Refer(NameReferences& references, NameReference::Kind kind, const JsonView& value, const char* key,
           const std::string& name);
/// Notes that `value`'s member `key` names a prop of kind `propType` placed in the same level.
void ReferToProp(NameReferences& references, const std::string& propType, const JsonView& value,
                 const char* key, const std::string& name);

}  // namespace Game::Authoring
