#pragma once

// While a tree is copied, maps every original object and component to its copy, so fields
// that point inside the tree can be pointed at the copy (a coin's pieces, a renderer on a
// child). References to anything outside the tree are left as they are.

#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

class CloneMap {
public:
    void Add(const Object& original, Object& copy) { map_[&original] = &copy; }

    // The copy of an original inside the tree, or nullptr when it lies outside.
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    template <class T>
    void Remap(Ref<T>& ref) const {
        if (Object* copy = Find(static_cast<const Object*>(ref.get()))) {
            ref = static_cast<T*>(copy);
        }
    }
    template <class T>
    void Remap(T*& pointer) const {
        if (Object* copy = Find(static_cast<const Object*>(pointer))) {
            pointer = static_cast<T*>(copy);
        }
    }
    template <class T>
    void Remap(std::vector<T>& items) const {
        for (T& item : items) {
            Remap(item);
        }
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace eng
