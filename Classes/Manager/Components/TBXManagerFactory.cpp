#include "Manager/Components/TBXManagerFactory.h"

#include "Manager/Components/TBXDrumsManager.h"
#include "Manager/Components/TBXTopMenuManager.h"

namespace tbx {

std::shared_ptr<ManagerComponents> ManagerFactory::createTopMenuManager() {
    return std::make_shared<TopMenuManager>(TopMenuParams());
}

std::shared_ptr<ManagerComponents> ManagerFactory::createDrumsManager(PadsInstrument* instrument) {
    return std::make_shared<DrumsManager>(instrument);
}

}  // namespace tbx
