#pragma once

#include <memory>

#include "Manager/Components/TBXManagerComponents.h"

class BVBaseScene;

namespace tbx {

class PadsInstrument;

/// Makes each screen manager with the child names of its region (see TBXManagerParams.h).
class ManagerFactory {
public:
    static std::shared_ptr<ManagerComponents> createTopMenuManager();
    static std::shared_ptr<ManagerComponents> createDrumsManager(PadsInstrument* instrument);
    /// Over the view's child "pad0".
    static std::shared_ptr<ManagerComponents> createPadsManager(PadsInstrument* instrument);
    static std::shared_ptr<ManagerComponents> createMenuManager(BVBaseScene* scene, int category);
};

}  // namespace tbx
