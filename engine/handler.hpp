#pragma once
// A callable with an identity: an object plus one of its member functions.
// Wiring the same identity twice adds nothing, and removing it by the same pair works.
#include <array>
#include <cstring>
#include <functional>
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

template <class Arg>
struct Handler {
    HandlerId id;
    std::weak_ptr<LifeFlag> objectLife;  // expired objects are never called
    bool objectIsClip = false;
    std::function<void(Arg&)> call;

    bool callable() const { return !objectIsClip || isAlive(objectLife); }
};

template <class Arg, class T>
Handler<Arg> bindHandler(T* obj, void (T::*fn)(Arg&)) {
    Handler<Arg> h;
    h.id = makeHandlerId(obj, fn);
    Life l = lifeOfObject(obj);
    h.objectIsClip = l != nullptr;
    h.objectLife = l;
    h.call = [obj, fn](Arg& a) { (obj->*fn)(a); };
    return h;
}

// For handlers that take no argument (frame ticks).
struct NoArg {};
template <class T>
Handler<NoArg> bindHandler(T* obj, void (T::*fn)()) {
    Handler<NoArg> h;
    h.id = makeHandlerId(obj, fn);
    Life l = lifeOfObject(obj);
    h.objectIsClip = l != nullptr;
    h.objectLife = l;
    h.call = [obj, fn](NoArg&) { (obj->*fn)(); };
    return h;
}

}  // namespace eng
