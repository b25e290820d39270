#include "shuffle.hpp"

namespace game::shuffle {

std::size_t pick(eng::Random& random, std::size_t size) {
    // Halves round up: index 0 and the last index each cover half a step of r.
    const double r = random.next();
    double at = std::floor(r * static_cast<double>(size - 1) + 0.5);
    // A source that breaks [0, 1) still picks inside the pool.
    if (!(at >= 0)) at = 0;
    return std::min(static_cast<std::size_t>(at), size - 1);
}

void shuffleRange(eng::Random& random, int first, int last, std::vector<int>& out) {
    out.clear();
    for (long long n = first; n <= last; ++n) out.push_back(static_cast<int>(n));
    shuffleInPlace(random, out);
}

std::vector<int> shuffledRange(eng::Random& random, int first, int last) {
    std::vector<int> out;
    shuffleRange(random, first, last, out);
    return out;
}

}  // namespace game::shuffle
