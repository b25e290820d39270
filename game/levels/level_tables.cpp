/*
 * Holds the phase tables as function-local statics built on first call; the four-row ones copy
 * threePhaseTable and append, so editing its rows changes all three.
 */
#include "game/levels/level_data.hpp"

namespace game {

const std::vector<PhaseRow>& threePhaseTable() {
    static const std::vector<PhaseRow> rows = {
        {1, 3, 9, 0.16, 60},
        {2, 4, 5, 0.13, 70},
        {3, 5, 3, 0.11, 80},
    };
    return rows;
}

const std::vector<PhaseRow>& fourPhaseTable() {
    static const std::vector<PhaseRow> rows = [] {
        std::vector<PhaseRow> r = threePhaseTable();
        r.push_back({4, 5, 1, 0.09, 90});
        return r;
    }();
    return rows;
}

// Same as fourPhaseTable except that row 4 ends in 100, not 90.
const std::vector<PhaseRow>& revisedPhaseTable() {
    static const std::vector<PhaseRow> rows = [] {
        std::vector<PhaseRow> r = threePhaseTable();
        r.push_back({4, 5, 1, 0.09, 100});
        return r;
    }();
    return rows;
}

}  // namespace game
