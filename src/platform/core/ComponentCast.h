#pragma once
// componentCast<T>: dynamic_cast for components, without its cost on every
// call. Each concrete component class gets a small id the first time it is
// looked at; whether that class is a T is worked out once with dynamic_cast
// and remembered per T, so a look-up is an array read. Components never use
// virtual inheritance, so a class that is a T reaches it by static_cast.
// One thread, like the rest of the engine.

#include "platform/core/Component.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

enum class KindVerdict : std::int8_t { Unknown, Yes, No };

template <class T>
struct KindVerdicts {
    static inline std::vector<KindVerdict> byClass;  // indexed by Component::classId()
};

// Whether components of class `id` are T's; `sample` is one of them, asked
// the first time.
template <class T>
bool classIsA(std::uint32_t id, Component* sample) {
    auto& verdicts = KindVerdicts<T>::byClass;
    if (id >= verdicts.size()) verdicts.resize(id + 1, KindVerdict::Unknown);
    KindVerdict& v = verdicts[id];
    if (v == KindVerdict::Unknown) v = dynamic_cast<T*>(sample) ? KindVerdict::Yes : KindVerdict::No;
    return v == KindVerdict::Yes;
}

}  // namespace detail

template <class T>
T* componentCast(Component* c) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (!std::is_base_of_v<Component, Plain>) {
        return dynamic_cast<T*>(c);  // an interface beside Component: a cross-cast
    } else {
        if (!c) return nullptr;
        return detail::classIsA<Plain>(c->classId(), c) ? static_cast<T*>(c) : nullptr;
    }
}

template <class T>
const T* componentCast(const Component* c) {
    return componentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine
