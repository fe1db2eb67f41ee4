#pragma once

#include <functional>
#include <map>
#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

/// The base of the side menu's catalog sections. It mirrors which of the records shown are new ("features"),
/// and reports after every refresh whether any is left. Its base is virtual, so that a section can be
/// another kind of list too.
class FeatureListComponent : public virtual BVFairyComponent {
public:
    FeatureListComponent* setHasFeatureCallback(std::function<void(bool)> callback);
    /// Reports. An override fills its list, finds the features anew and calls this last.
    virtual void refreshList();

    /// Takes the features from a sequence of pointers to records, which may be null.
    template <class Records>
    void checkForNewFeatures(const Records& records) {
        _features.clear();
        int position = 0;
        for (const auto& record : records) {
            if (record && record->isNew()) _features[position] = true;
            ++position;
        }
    }
    /// Forgets that feature and refreshes.
    void clearFromFeature(int position);

protected:
    /// The user opened `record`: it is new no longer, here and in the stored catalog.
    template <class Record>
    void markOpened(Record* record, int position) {
        if (!record->isNew()) return;
        record->setIsNew(false);
        saveCatalog();
        clearFromFeature(position);
    }
    /// "(3)" in the text at `path`; with none, the section's page "empty".
    void showCount(const std::string& path, size_t count);

private:
    static void saveCatalog();

    std::function<void(bool)> _hasFeatureCallback;
    /// By position in the list.
    std::map<int, bool> _features;
};

}  // namespace tbx
