#include "AppDelegate.h"

#include "Manager/TBX/TBXPadsAppManager.h"

bool AppDelegate::createAppManager() {
    auto* manager = engine::create<tbx::PadsAppManager>();
    // Nothing can run without it, and only a lack of memory brings us here.
    if (!manager) throw std::bad_alloc();
    // Never released: it serves until the process ends.
    manager->retain();
    return manager->initialize();
}
