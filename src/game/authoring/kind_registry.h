#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"

namespace Game::Authoring {

/// The authored kinds of one sort (bot states, commands, props, ...): each name maps to the
/// reader of its JSON form. A reader reads the keys of its kind from the value (which is how
/// its keys are declared), notes the names it refers to, and returns the builder that makes
/// the thing in the game. The content check and the builders both go through the registry, so
/// a kind exists for both or for neither.
template <class Builder>
class KindRegistry {
  public:
    using Reader = std::function<Builder(const JsonView& value, NameReferences& references)>;

    /// `what` names the sort in messages ("command type", "view").
    explicit KindRegistry(std::string what) : what_(std::move(what)) {}

    /// Adds a kind; a name registered twice is a programming error. `noun` is how messages
    /// about things of this kind name it ("food provider"); the kind's name when empty.
    void Register(std::string name, Reader reader, std::string noun = {}) {
        if (noun.empty())
            noun = name;
        if (!entries_.emplace(name, Entry{std::move(reader), std::move(noun)}).second)
            throw std::logic_error(what_ + " '" + name + "' is registered twice");
    }
    bool Contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    /// How messages name a thing of kind `name`; the name itself for a kind not registered.
    std::string Noun(std::string_view name) const {
        auto it = entries_.find(name);
        return it == entries_.end() ? std::string(name) : it->second.noun;
    }
    /// Every registered name, in name order.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& [name, reader] : entries_)
            out.push_back(name);
        return out;
    }

    /// Reads `value` as the kind `name`. An unknown name is a problem at `value`'s member
    /// `nameKey` listing the known names; the result is then an empty builder.
    Builder Read(const std::string& name, const JsonView& value, const char* nameKey,
                 NameReferences& references) const {
        auto it = entries_.find(name);
        if (it == entries_.end()) {
            std::string known;
            for (const auto& [n, r] : entries_)
                known += (known.empty() ? "" : ", ") + n;
            value.Problem(nameKey, "unknown " + what_ + " '" + name +
                                       "' (known: " + (known.empty() ? "none" : known) + ")");
            value.MarkAllRead();
            return Builder{};
        }
        return it->second.reader(value, references);
    }

  private:
    struct Entry {
        Reader reader;
        std::string noun;
    };

    std::string what_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Game::Authoring
