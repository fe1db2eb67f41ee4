#pragma once

#include <cstdlib>

/// The size or the seed of a run: small and fixed, unless the environment says otherwise (docs/testing.md).
inline int runSetting(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    return text ? std::atoi(text) : fallback;
}
