#pragma once

#include <map>
#include <string>

namespace tbx {

/// Turns a pad's type and colour into what a surface shows for them. Keys match exactly, and
/// nothing is found before `init`.
class AttributeMapsManager {
public:
    static void init();

    /// Pages of a grid pad's controllers; -1 for an unknown key.
    static int getPadColorId(const std::string& colorName);
    static int getPadIconId(const std::string& type);
    /// The child of the realistic surface; empty for a type that it has no drum for.
    static std::string getRealisticNameComponent(const std::string& type);
    /// The hit transition of a cymbal; an unknown type gets that of the ride.
    static std::string getCymbalsAnimationName(const std::string& type);

private:
    static inline std::map<std::string, int> _padIconsId;
    static inline std::map<std::string, int> _padColorsId;
    static inline std::map<std::string, std::string> _realisticNameMap;
    static inline std::map<std::string, std::string> _cymbalsAnimationsName;
};

}  // namespace tbx
