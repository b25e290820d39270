#pragma once
// The shuffle utility: puts numbers or list elements in a random order. In each draw the two ends
// of the remaining pool are half as likely as each element between them (the pick index is
// rounded to the nearest whole number), which the game's orders rely on as they are.
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/services.hpp"

namespace game::nature {

class randomNumber {
public:
    // Every whole number from `first` to `last`, each once, in random order; empty when last < first.
    static std::vector<int> generateRandom(eng::Random& random, int first, int last);

    // The elements of `list` in random order, leaving out a first element that counts as empty
    // (the empty text, the number 0, false). `list` is not changed.
    template <class T>
    static std::vector<T> randomize(eng::Random& random, const std::vector<T>& list) {
        const int start = !list.empty() && looselyEmpty(list.front()) ? 1 : 0;
        std::vector<T> out;
        for (int i : generateRandom(random, start, static_cast<int>(list.size()) - 1)) out.push_back(list[static_cast<std::size_t>(i)]);
        return out;
    }

private:
    // Equal to the empty text under loose comparison: numbers and Booleans compare as numbers.
    template <class T>
    static bool looselyEmpty(const T& v) {
        if constexpr (std::is_arithmetic_v<T>) return v == T(0);
        else if constexpr (std::is_convertible_v<const T&, std::string>) return std::string(v).empty();
        else return false;
    }
};

}  // namespace game::nature
