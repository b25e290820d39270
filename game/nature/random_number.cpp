#include "random_number.hpp"

#include <algorithm>

namespace game::nature {

std::vector<int> randomNumber::generateRandom(eng::Random& random, int first, int last) {
    std::vector<int> pool, out;
    for (long long n = first; n <= last; ++n) pool.push_back(static_cast<int>(n));
    out.reserve(pool.size());
    while (!pool.empty()) {
        // Halves round up: index 0 and the last index each cover half a step of r.
        const double r = random.next();
        double at = std::floor(r * static_cast<double>(pool.size() - 1) + 0.5);
        // A source that breaks [0, 1) still picks inside the pool.
        if (!(at >= 0)) at = 0;
        const auto i = std::min(static_cast<std::size_t>(at), pool.size() - 1);
        out.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

}  // namespace game::nature
