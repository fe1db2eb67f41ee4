#include "Manager/Components/TBXManagerFactory.h"

#include "Manager/Components/TBXDrumsManager.h"

namespace tbx {

std::shared_ptr<ManagerComponents> ManagerFactory::createDrumsManager(PadsInstrument* instrument) {
    return std::make_shared<DrumsManager>(instrument);
}

}  // namespace tbx
