#pragma once

// While a tree is copied, maps every original object and component to its copy, so fields
// that point inside the tree can be pointed at the copy (a coin's pieces, a renderer on a
// child). References to anything outside the tree are left as they are.

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace eng {

// The pairs are kept in a plain list that is sorted once the tree is copied (Seal), so a map
// used again for the next copy keeps its storage.
class CloneMap {
public:
    void Clear() { pairs_.clear(); }
    void Add(const Object& original, Object& copy) { pairs_.emplace_back(&original, &copy); }
    // Readies the lookups; called after the last Add.
    void Seal() {
        std::sort(pairs_.begin(), pairs_.end(), [](const Pair& a, const Pair& b) {
            return std::less<const Object*>()(a.first, b.first);
        });
    }

    // The copy of an original inside the tree, or nullptr when it lies outside.
    Object* Find(const Object* original) const {
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), original,
                                   [](const Pair& pair, const Object* key) {
                                       return std::less<const Object*>()(pair.first, key);
                                   });
        return it != pairs_.end() && it->first == original ? it->second : nullptr;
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
    using Pair = std::pair<const Object*, Object*>;
    std::vector<Pair> pairs_;
};

}  // namespace eng
