#pragma once
// Uniform numbers in [0, 1) from a seed: the same seed gives the same numbers on every host.
#include <random>

#include "engine/services.hpp"

namespace eng {

class SeededRandom : public Random {
public:
    explicit SeededRandom(unsigned long long seed = 1) : gen_(seed) {}
    double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }
    void seed(unsigned long long s) override { gen_.seed(s); }

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
