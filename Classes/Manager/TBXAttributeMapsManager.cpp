/*
 * Holds four lookup tables that translate a pad's type or colour into a page number, a component
 * name or a transition name. The tables are static and shared by the whole app: `init` fills them,
 * and the getters only read. Each getter goes through one helper that supplies a fallback, so an
 * unknown key is an ordinary result and not an error.
 */
#include "Manager/TBXAttributeMapsManager.h"

#include "Components/Drums/TBXDrumIds.h"

namespace tbx {
namespace {

constexpr int kNoPage = -1;

// Uses find and not the index operator, which would add an entry for each unknown key.
template <class Value>
Value lookUp(const std::map<std::string, Value>& table, const std::string& key, const Value& fallback) {
    const auto found = table.find(key);
    return found == table.end() ? fallback : found->second;
}

}  // namespace

void AttributeMapsManager::init() {
    // Several types share a page: both kicks use 2, tom2 and tom3 use 4, and both crashes use 11.
    // A page number therefore does not lead back to one type.
    _padIconsId = {{"snare", 0},   {"rimshot", 1},  {"kick1", 2}, {"kick2", 2},       {"tom1", 3},
                   {"tom2", 4},    {"tom3", 4},     {"floor", 5}, {"splash", 6},      {"hhclose", 7},
                   {"hhopen", 8},  {"ride", 9},     {"bell", 10}, {"crash1", 11},     {"crash2", 11},
                   {"shaker", 12}, {"cowbell", 13}, {"clap", 14}, {"tambourine", 15}, {"block", 16},
                   {"Fx", 17}};
    _padColorsId = {{"green", 0}, {"orange", 1}, {"pink", 2}, {"blue", 3}, {"none", 4}};
    // Each name maps to itself, so a lookup in this table is really a test of whether the drum
    // exists.
    for (const char* name : kDrumNames) _realisticNameMap[name] = name;
    _cymbalsAnimationsName = {{"hhclose", "animCloseHH"},
                              {"crash", "animCrash"},
                              {"splash", "animSplash"},
                              {"default", "animRideOpenHH"}};
}

int AttributeMapsManager::getPadColorId(const std::string& colorName) {
    return lookUp(_padColorsId, colorName, kNoPage);
}

int AttributeMapsManager::getPadIconId(const std::string& type) {
    return lookUp(_padIconsId, type, kNoPage);
}

std::string AttributeMapsManager::getRealisticNameComponent(const std::string& type) {
    return lookUp(_realisticNameMap, type, {});
}

std::string AttributeMapsManager::getCymbalsAnimationName(const std::string& type) {
    // The fallback is itself looked up, so before `init` the result is an empty string.
    return lookUp(_cymbalsAnimationsName, type, lookUp(_cymbalsAnimationsName, "default", {}));
}

}  // namespace tbx
