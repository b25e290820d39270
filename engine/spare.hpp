#pragma once
// Buffers kept from one tick to the next, so that a steady tick allocates nothing: take a buffer
// from its spare slot, give it back when done. A nested use (a handler that starts the same work
// again) finds the slot empty and works on a fresh buffer of its own, so nesting stays safe.
#include <utility>
#include <vector>

namespace eng {

template <class T>
std::vector<T> takeSpare(std::vector<T>& spare) {
    std::vector<T> v = std::move(spare);
    spare.clear();
    v.clear();
    return v;
}

// Keeps whichever of the two has more room.
template <class T>
void giveBack(std::vector<T>& spare, std::vector<T>& v) {
    v.clear();
    if (v.capacity() > spare.capacity()) spare = std::move(v);
}

}  // namespace eng
