#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// What a benchmark program needs: include "bench/support/Figures.h", measure in `main` (or in a
/// TEST, to use the tests' fixtures and their `main`) and report.
namespace bench {

/// Hands one figure to bench/run, with the most that it should be when it has a target.
void report(const std::string& name, double value, std::optional<double> limit = std::nullopt);

/// Seconds on the monotonic clock.
double now();

/// The seconds that the quickest of `rounds` runs of `work` took: noise only ever adds time.
double bestSeconds(int rounds, const std::function<void()>& work);

/// The value that `share` (0 to 1) of `values` do not exceed.
double percentile(std::vector<double> values, double share);

}  // namespace bench
