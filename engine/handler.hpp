#pragma once
// A callable with an identity: an object plus one of its member functions.
// Wiring the same identity twice adds nothing, and removing it by the same pair works.
#include <array>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "life.hpp"

namespace eng {

class Clip;

struct HandlerId {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> member{};

    bool operator==(const HandlerId& o) const {
        return object == o.object && type && o.type && *type == *o.type && member == o.member;
    }
};

template <class T, class M>
HandlerId makeHandlerId(const T* obj, M fn) {
    static_assert(sizeof(M) <= 2 * sizeof(void*), "member function pointer too large");
    HandlerId id;
    id.object = obj;
    id.type = &typeid(M);
    std::memcpy(id.member.data(), &fn, sizeof(M));
    return id;
}

// The life of the object behind a handler, when that object is a clip.
Life lifeOf(const Clip* c);
template <class T>
Life lifeOfObject(T* obj) {
    if constexpr (std::is_base_of_v<Clip, T>)
        return lifeOf(static_cast<const Clip*>(obj));
    else
        return nullptr;
}

// A handler calls its member through a plain function pointer rather than a std::function, so
// that wiring, copying and running handlers never touch the heap.
template <class Arg>
struct Handler {
    HandlerId id;
    Life objectLife;  // set when the object is a clip; a dead one is never called
    void (*invoke)(const HandlerId&, Arg&) = nullptr;

    bool callable() const { return !objectLife || objectLife->alive; }
    void call(Arg& a) const { invoke(id, a); }
};

// For handlers that take no argument (frame ticks).
struct NoArg {};

namespace detail {
template <class T>
T* objectOf(const HandlerId& id) { return static_cast<T*>(const_cast<void*>(id.object)); }
template <class M>
M memberOf(const HandlerId& id) {
    M fn;
    std::memcpy(&fn, id.member.data(), sizeof(M));
    return fn;
}
}  // namespace detail

template <class Arg, class T>
Handler<Arg> bindHandler(T* obj, void (T::*fn)(Arg&)) {
    using M = void (T::*)(Arg&);
    Handler<Arg> h;
    h.id = makeHandlerId(obj, fn);
    h.objectLife = lifeOfObject(obj);
    h.invoke = [](const HandlerId& id, Arg& a) { (detail::objectOf<T>(id)->*detail::memberOf<M>(id))(a); };
    return h;
}

template <class T>
Handler<NoArg> bindHandler(T* obj, void (T::*fn)()) {
    using M = void (T::*)();
    Handler<NoArg> h;
    h.id = makeHandlerId(obj, fn);
    h.objectLife = lifeOfObject(obj);
    h.invoke = [](const HandlerId& id, NoArg&) { (detail::objectOf<T>(id)->*detail::memberOf<M>(id))(); };
    return h;
}

}  // namespace eng
