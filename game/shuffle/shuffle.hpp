#pragma once
// The shuffle: puts numbers or list elements in a random order. In each draw the two ends of the
// remaining pool are half as likely as each element between them (the pick index is rounded to
// the nearest whole number), which the game's orders rely on as they are. The forms that fill a
// vector keep its room, so a shuffle into a vector that has held as many allocates nothing.
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/services.hpp"

namespace game::shuffle {

// The index of the next pick in a pool of `size` (at least 1) elements.
std::size_t pick(eng::Random& random, std::size_t size);

// Puts `items` in random order where they stand: each draw takes one of the elements not placed
// yet, which keep their order among themselves.
template <class T>
void shuffleInPlace(eng::Random& random, std::vector<T>& items) {
    for (std::size_t placed = 0; placed < items.size(); ++placed) {
        const auto from = items.begin() + static_cast<std::ptrdiff_t>(placed);
        const auto picked = from + static_cast<std::ptrdiff_t>(pick(random, items.size() - placed));
        std::rotate(from, picked, picked + 1);
    }
}

// Every whole number from `first` to `last`, each once, in random order, into `out` (what it held
// is replaced); empty when last < first.
void shuffleRange(eng::Random& random, int first, int last, std::vector<int>& out);
std::vector<int> shuffledRange(eng::Random& random, int first, int last);

// Equal to the empty text under loose comparison: numbers and Booleans compare as numbers.
template <class T>
bool looselyEmpty(const T& v) {
    if constexpr (std::is_arithmetic_v<T>) return v == T(0);
    else if constexpr (std::is_convertible_v<const T&, std::string>) return std::string(v).empty();
    else return false;
}

// The elements of `list` in random order, leaving out a first element that counts as empty (the
// empty text, the number 0, false): in place, or as a new list with `list` unchanged.
template <class T>
void shuffleList(eng::Random& random, std::vector<T>& list) {
    if (!list.empty() && looselyEmpty(list.front())) list.erase(list.begin());
    shuffleInPlace(random, list);
}
template <class T>
std::vector<T> shuffledList(eng::Random& random, const std::vector<T>& list) {
    std::vector<T> out = list;
    shuffleList(random, out);
    return out;
}

}  // namespace game::shuffle
