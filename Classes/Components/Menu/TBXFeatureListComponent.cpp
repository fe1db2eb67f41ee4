/*
 * Does the shared bookkeeping of new records: a refresh ends by telling the callback whether any
 * feature is left.
 */
#include "Components/Menu/TBXFeatureListComponent.h"

#include "Components/Menu/TBXCardFields.h"
#include "Manager/TBX/TBXPadsAppManager.h"

namespace tbx {

FeatureListComponent* FeatureListComponent::setHasFeatureCallback(std::function<void(bool)> callback) {
    _hasFeatureCallback = std::move(callback);
    return this;
}

void FeatureListComponent::refreshList() {
    if (_hasFeatureCallback) _hasFeatureCallback(!_features.empty());
}

void FeatureListComponent::clearFromFeature(int position) {
    _features.erase(position);
    // The call is virtual, and an override finds the features anew, so the record must have lost
    // its new mark before this.
    refreshList();
}

void FeatureListComponent::showCount(const std::string& path, size_t count) {
    // The qualifier reaches the free function, which this member's name hides.
    tbx::showCount(*this, path, count);
}

void FeatureListComponent::saveCatalog() {
    PadsAppManager::shared()->saveDatabase();
}

}  // namespace tbx
