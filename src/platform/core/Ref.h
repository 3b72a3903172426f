#pragma once
// Weak references to engine objects.
//
// Every node and component owns a small shared liveness record. A Ref keeps
// the record alive, not the object, so once the object is freed every Ref to
// it reads as null instead of dangling. Dereferencing an empty Ref throws a
// ContentError naming the field, which the frame loop reports against the
// component that was running.

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Bad scene content (an unset reference, a missing node). The frame loop
// catches it around every hook and logs it with the component and node.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Liveness {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<Liveness>()) {}
    // A copy is a new object with a life of its own.
    Object(const Object&) : life_(std::make_shared<Liveness>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Liveness>& liveness() const noexcept { return life_; }

private:
    std::shared_ptr<Liveness> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    // A named field: the name appears in the error when it is used unset.
    explicit Ref(const char* fieldName) : field_(fieldName) {}
    Ref(T* object) { reset(object); }  // NOLINT: implicit by design, like a pointer
    Ref(T& object) { reset(&object); }  // NOLINT

    Ref(const Ref& other) = default;
    // Assigning keeps this field's own name.
    Ref& operator=(const Ref& other) {
        ptr_ = other.ptr_;
        life_ = other.life_;
        return *this;
    }
    Ref& operator=(T* object) {
        reset(object);
        return *this;
    }
    Ref& operator=(T& object) {
        reset(&object);
        return *this;
    }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    T* get() const noexcept { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const noexcept { return get() != nullptr; }

    T* operator->() const { return &require(); }
    T& operator*() const { return require(); }

    T& require() const {
        T* p = get();
        if (!p) {
            throw ContentError(std::string(field_ ? field_ : "reference") + " is not set");
        }
        return *p;
    }

    const char* fieldName() const noexcept { return field_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    void reset(T* object) {
        ptr_ = object;
        life_ = object ? std::shared_ptr<const Liveness>(object->liveness()) : nullptr;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<const Liveness> life_;
    const char* field_ = nullptr;
};

}  // namespace engine
