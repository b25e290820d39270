/*
 * Maps each class name to a factory that builds its clip; adding a name again replaces the earlier
 * factory.
 */
#pragma once
// Class names in the library bound to the C++ classes that build them.
#include <functional>
#include <map>
#include <string>

#include "clip.hpp"

namespace eng {

class Registry {
public:
    using Factory = std::function<ClipPtr(Runtime&, const Symbol&)>;

    template <class T>
    void add(const std::string& className) {
        factories_[className] = [](Runtime& rt, const Symbol& s) { return makeClip<T>(rt, s); };
    }
    void add(const std::string& className, Factory f) { factories_[className] = std::move(f); }
    // Null when the name is absent; otherwise a pointer into the map, which stays valid as other
    // names are added.
    const Factory* find(const std::string& className) const {
        auto it = factories_.find(className);
        return it == factories_.end() ? nullptr : &it->second;
    }
    bool has(const std::string& className) const { return factories_.count(className) != 0; }

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace eng
