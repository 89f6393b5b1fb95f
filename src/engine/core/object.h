#pragma once

#include <memory>

namespace Engine {

/// Base of every engine object that can be referred to by a weak handle (`Ref<T>`).
///
/// Each object carries a small shared life token. The token is cleared when the object's
/// memory is released, so handles can tell that their target is gone without owning it.
class Object {
  public:
    Object() : lifeToken_(std::make_shared<const Object*>(this)) {}
    virtual ~Object() { *lifeToken_ = nullptr; }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The token that handles hold; it reads null once this object is released.
    const std::shared_ptr<const Object*>& LifeToken() const { return lifeToken_; }

  private:
    std::shared_ptr<const Object*> lifeToken_;
};

}  // namespace Engine
