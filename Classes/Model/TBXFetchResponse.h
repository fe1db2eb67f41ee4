#pragma once

#include <map>
#include <string>

#include "Model/TBXCategory.h"
#include "Model/TBXDrumClass.h"
#include "Model/TBXPadsKit.h"
#include "Model/TBXSkin.h"
#include "Model/TBXTrack.h"
#include "brenlib/Catalog/BVFetchResponse.h"

namespace tbx {

/// Records by id, walked in ascending byte order of the ids.
template <typename Record>
using Table = std::map<std::string, engine::RefPtr<Record>>;

/// The app's catalog document. Its kits are in the base's table.
class FetchResponse : public BVFetchResponse {
public:
    static FetchResponse* create() { return engine::create<FetchResponse>(); }

    Table<Skin> skins;
    Table<DrumClass> classes;
    Table<Category> trackCategories;
    Table<Track> tracks;
};

}  // namespace tbx
