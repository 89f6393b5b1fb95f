#pragma once

#include <string>
#include <vector>

namespace Game::Content {

/// A name that authored content uses to refer to something defined elsewhere (a skin, a
/// window, a state, an attire, a prop of the same level); the content check makes sure each one
/// exists.
struct NameReference {
    enum class Kind { Skin, Window, State, Attire, FoodProvider, FoodReceiver };
    Kind kind;
    std::string name;
    std::string file;
    std::string location;  ///< JSON pointer of the value holding the name
};

using NameReferences = std::vector<NameReference>;

}  // namespace Game::Content
