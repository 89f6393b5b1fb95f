/*
 * Appends references to the caller's list without looking any of them up, copying the name and its
 * place so that each can be resolved and reported later.
 */
#include "game/authoring/name_reference.h"

#include "game/authoring/json_view.h"

namespace Game::Authoring {

void Refer(NameReferences& references, NameReference::Kind kind, const JsonView& value, const char* key,
           const std::string& name) {
    // A value at /bots/2 with key skin is recorded at /bots/2/skin; the prop type stays empty.
    references.push_back({kind, name, value.File(), value.Pointer() + "/" + key, {}});
}

void ReferToProp(NameReferences& references, const std::string& propType, const JsonView& value,
                 const char* key, const std::string& name) {
    references.push_back(
        {NameReference::Kind::Prop, name, value.File(), value.Pointer() + "/" + key, propType});
}

}  // namespace Game::Authoring
