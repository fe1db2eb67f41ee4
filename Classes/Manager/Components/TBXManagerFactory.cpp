/*
 * Builds the managers and returns them behind the shared ManagerComponents interface, so that
 * callers work through init and update alone. The caller must still call init.
 */
#include "Manager/Components/TBXManagerFactory.h"

#include "Manager/Components/TBXDrumsManager.h"
#include "Manager/Components/TBXMenuManager.h"
#include "Manager/Components/TBXPadsManager.h"
#include "Manager/Components/TBXTopMenuManager.h"

namespace tbx {

std::shared_ptr<ManagerComponents> ManagerFactory::createTopMenuManager() {
    return std::make_shared<TopMenuManager>(TopMenuParams());
}

std::shared_ptr<ManagerComponents> ManagerFactory::createDrumsManager(PadsInstrument* instrument) {
    return std::make_shared<DrumsManager>(instrument);
}

std::shared_ptr<ManagerComponents> ManagerFactory::createPadsManager(PadsInstrument* instrument) {
    return std::make_shared<PadsManager>(instrument, "pad0");
}

std::shared_ptr<ManagerComponents> ManagerFactory::createMenuManager(BVBaseScene* scene, int category) {
    // Only the category is named, so the other fields keep their defaults: category 2 opens the
    // skins and still looks for "btnClose".
    return std::make_shared<MenuManager>(scene, MenuParams{.category = category});
}

}  // namespace tbx
