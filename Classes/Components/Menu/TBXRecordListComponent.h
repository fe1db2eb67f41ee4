#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Components/Menu/TBXFeatureListComponent.h"
#include "ui/List.h"

namespace tbx {

/// The paths of a catalog section's list and of the text that counts its records.
struct RecordListComponentParams : BVFairyComponentParams {
    std::string list;
    std::string countText;
};

/// A catalog section that shows `Record`s as cards, and hands the tapped one to a listener once it has
/// stopped being new. Takes a `RecordListComponentParams`.
template <class Record>
class RecordListComponent : public FeatureListComponent {
public:
    using Listener = std::function<void(Record*)>;

    void refreshList() override {
        if (_list) _list->setItemCount(_records.size());
        showCount(getParams<RecordListComponentParams>().countText, _records.size());
        checkForNewFeatures(_records);
        FeatureListComponent::refreshList();
    }

protected:
    void onConstruct() override {
        BVFairyComponent::onConstruct();
        _list = getChild<ui::List>(getParams<RecordListComponentParams>().list);
        if (!_list) return;
        _list->setVirtual();
        _list->setItemRenderer([this](int position, ui::Object* card) { renderListItem(position, card); });
        _list->addListener(ui::EventType::ItemClick, [this](ui::Event& tap) { open(tap.itemIndex); });
    }
    virtual void renderListItem(int position, ui::Object* item) = 0;

    void setRecords(const std::vector<Record*>& records) {
        _records = {records.begin(), records.end()};
        refreshList();
    }
    /// Null for a position without a record.
    Record* getRecordAt(int position) const {
        return position >= 0 && position < std::ssize(_records) ? _records[position].get() : nullptr;
    }

    ui::List* _list = nullptr;
    /// Kept, since the database may drop one some frames before the section is filled again.
    engine::Vector<Record> _records;
    Listener _selectedListener;

private:
    void open(int position) {
        const engine::RefPtr<Record> record = getRecordAt(position);
        if (!record) return;
        markOpened(record.get(), position);
        if (_selectedListener) _selectedListener(record);
    }
};

}  // namespace tbx
