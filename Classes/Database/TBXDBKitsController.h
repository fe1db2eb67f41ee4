#pragma once

#include <string>

#include "Parsers/TBXKitParser.h"

namespace tbx {

/// A list of downloaded kits in a file of its own, apart from the content database.
class DBKitsController {
public:
    engine::Vector<PadsKit> findAllDownloadedKis() const;
    /// Autoreleased; null when the list has no such kit.
    PadsKit* findKitDownloadedById(const std::string& id) const;

    /// Appends the kit.
    void saveKitDownloaded(const PadsKit* kit) const;
    /// Rewrites the entry with the kit's id, in its place.
    void updateKitDownloaded(const PadsKit* kit) const;

private:
    KitParser _parser;
};

}  // namespace tbx
