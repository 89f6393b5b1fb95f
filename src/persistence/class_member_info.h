#pragma once

#include <string>

#include "persistence/type_info.h"

namespace PersistenceSystem::Core {

enum class ClassMemberType { None = 0, Field = 1, Property = 2 };

/// A handle on one field or one property of a registered class (or on nothing).
class ClassMemberInfo {
  public:
    ClassMemberInfo() = default;
    /// A field descriptor makes a `Field` handle, a property descriptor a `Property` handle,
    /// null a `None` handle.
    explicit ClassMemberInfo(const MemberDescriptor* member)
        : member_(member),
          type_(member == nullptr                     ? ClassMemberType::None
                : member->Kind() == MemberKind::Field ? ClassMemberType::Field
                                                      : ClassMemberType::Property) {}

    ClassMemberType MemberType() const { return type_; }
    explicit operator bool() const { return member_ != nullptr; }
    const MemberDescriptor* Descriptor() const { return member_; }
    const std::string& Name() const { return member_->Name(); }

    /// The member's current value on `obj` (an object of the class the handle came from).
    Value GetValue(void* obj) const { return member_->GetValue(obj); }
    /// Sets a field; sets a property only when it can be written, otherwise does nothing.
    void SetValue(void* obj, Value& value) const { member_->SetValue(obj, value); }

  private:
    const MemberDescriptor* member_ = nullptr;
    ClassMemberType type_ = ClassMemberType::None;
};

}  // namespace PersistenceSystem::Core
