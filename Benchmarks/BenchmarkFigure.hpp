#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace zentik::bench {

// The figure a benchmark must meet, carried in its label so that scripts/bench can judge the median it
// measured. The label reads "<measure> <= <limit> <unit>": the measure is "time" (unit ns, us, ms or s) or
// the name of one of the benchmark's counters (the unit only names how that counter is reported, e.g. "MB" or
// "x").
inline void setFigure(benchmark::State& state, const std::string& measure, double limit,
                      const std::string& unit) {
    std::string limitText = std::to_string(limit);
    // Trailing zeros of std::to_string ("2.500000") say nothing.
    limitText.erase(limitText.find_last_not_of('0') + 1);
    if (limitText.back() == '.') {
        limitText.pop_back();
    }
    state.SetLabel(measure + " <= " + limitText + " " + unit);
}

} // namespace zentik::bench
