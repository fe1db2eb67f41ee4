/*
 * Fills the kit section and tracks which of its kits are new. setKits stores the kits and
 * refreshes; refreshList sizes the list, finds the features anew and reports through the base. A
 * tap on a new kit takes its mark off and refreshes again.
 */
#include "Components/Menu/TBXKitListComponent.h"

#include <vector>

#include "Components/Menu/TBXKitComponent.h"
#include "ui/List.h"

namespace tbx {

constexpr char kCountText[] = "n14.n13";

void KitListComponent::onConstruct() {
    BVKitListComponent::onConstruct();
    if (!_list) return;
    _list->addListener(ui::EventType::ItemClick, [this](ui::Event& tap) {
        if (PadsKit* kit = getPadsKitAt(tap.itemIndex)) markOpened(kit, tap.itemIndex);
    });
}

void KitListComponent::setKits(engine::Vector<BVKit> kits) {
    // Counted before the move below, after which the vector's size can't be relied on.
    showCount(kCountText, kits.size());
    _kits = std::move(kits);
    refreshList();
}

void KitListComponent::refreshList() {
    if (_list) _list->setItemCount(_kits.size());
    std::vector<const PadsKit*> kits;
    // A kit that is not a PadsKit goes in as null, so that feature positions still match those in
    // the list.
    for (int position = 0; position < std::ssize(_kits); ++position) kits.push_back(getPadsKitAt(position));
    checkForNewFeatures(kits);
    FeatureListComponent::refreshList();
}

void KitListComponent::show() {
    refreshList();
    setVisible(true);
}

void KitListComponent::renderListItem(int position, ui::Object* item) {
    PadsKit* kit = getPadsKitAt(position);
    auto* card = dynamic_cast<KitComponent*>(item);
    if (kit && card) card->initComponents(kit);
}

PadsKit* KitListComponent::getPadsKitAt(int position) const {
    return dynamic_cast<PadsKit*>(getKitAt(position));
}

}  // namespace tbx
