#pragma once

#include <string>

namespace PersistenceSystem::Core {

/// Mark on a field or property: once any member of a class carries it, only the carrying
/// members are saved. Its presence alone counts; neither field is consulted by the system.
class PersistentDataAttribute {
  public:
    explicit PersistentDataAttribute(bool ignoreOnRead) : ignoreOnRead_(ignoreOnRead) {}
    PersistentDataAttribute(std::string memberName, bool ignoreOnRead)
        : memberName_(std::move(memberName)), ignoreOnRead_(ignoreOnRead) {}

    const std::string& MemberName() const { return memberName_; }
    bool IgnoreOnRead() const { return ignoreOnRead_; }

  private:
    std::string memberName_;
    bool ignoreOnRead_ = false;
};

/// Mark on a field: leaves it out of the default member set.
class NonPersistentDataAttribute {};

/// Mark on a class: its values are never saved; a marker entry stands in their place.
class NonPersistentClassAttribute {};

/// The marks as a kind, for the queries that take "a mark".
enum class AttributeKind { PersistentData, NonPersistentData, NonPersistentClass };

}  // namespace PersistenceSystem::Core
