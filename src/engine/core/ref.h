#pragma once

#include <memory>
#include <type_traits>

namespace Engine {

class Object;

/// A checked weak handle to an engine object (game object, component, transform).
///
/// A `Ref` never owns its target. It reads as empty once the target's memory has been
/// released, which happens at the end of the frame in which the target was destroyed
/// (see `Scene::Destroy`). Copying a `Ref` is cheap; comparing two refs compares targets.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target)
            token_ = target->LifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or null when there is none or it has been released.
    T* Get() const { return (token_ && *token_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }
    void Reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    std::shared_ptr<const Object*> token_;
    T* ptr_ = nullptr;
};

}  // namespace Engine
