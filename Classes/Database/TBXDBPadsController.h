#pragma once

#include <string>
#include <vector>

#include "Model/TBXPad.h"
#include "Model/TBXPadsKit.h"

namespace tbx {

/// Reads a kit's pads, in file order and with their sample paths, and stores the order that the
/// user gave them. A missing or broken file gives no pads.
class DBPadsController {
public:
    engine::Vector<Pad> findDefaultPads(const PadsKit* kit) const;
    engine::Vector<Pad> findRepositionedPads(const PadsKit* kit) const;
    engine::Vector<Pad> findAllPads(const std::string& path, const PadsKit* kit) const;

    /// False, with an error in the log, when the order could not be stored: the file keeps the last one.
    bool save(const PadsKit* kit, const std::vector<Pad*>& pads) const;
};

}  // namespace tbx
