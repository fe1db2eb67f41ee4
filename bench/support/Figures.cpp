/*
 * Prints figures as text lines and supplies the timing and ranking that benchmarks derive them
 * from.
 */
#include "bench/support/Figures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace bench {

void report(const std::string& name, double value, std::optional<double> limit) {
    std::printf("figure %s %.6g", name.c_str(), value);
    // The limit is an optional last field, so a figure without a target ends after its value.
    if (limit) std::printf(" %g", *limit);
    std::printf("\n");
    std::fflush(stdout);
}

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double bestSeconds(int rounds, const std::function<void()>& work) {
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < rounds; ++round) {
        const double start = now();
        work();
        best = std::min(best, now() - start);
    }
    return best;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    // Five values with share 0.5 give rank 3, index 2. The clamp lets share 0 pick the smallest
    // value.
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

}  // namespace bench
