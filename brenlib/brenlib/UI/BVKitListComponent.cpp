/*
 * Fills a list with cards for kits and turns a tap on one into a handler call or a KitSelected
 * event. setItems and appendItems change _kits and end in refreshList, which sets the item count;
 * the list has its cards filled by renderListItem, where the render handler comes last and can
 * adjust the finished card. Rendering and taps both go through getKitAt for the bounds check. The
 * title is optional: without it setTitle does nothing and getText returns an empty text.
 */
#include "brenlib/UI/BVKitListComponent.h"

#include "brenlib/Managers/BVLocalization.h"
#include "brenlib/Misc/BVEventBus.h"
#include "brenlib/UI/BVKitComponent.h"
#include "ui/List.h"
#include "ui/Text.h"

void BVKitListComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<BVKitListComponentParams>();
    _renderHandler = params.customRenderKitItem;
    _selectedKitHandler = params.customSelectedKitHandler;
    linkList(params);
    if (!params.titleName.empty()) linkTitle(params);
}

void BVKitListComponent::linkList(const BVKitListComponentParams& params) {
    _list = getChild<ui::List>(params.listName);
    if (!_list) return;
    if (params.isVirtual) _list->setVirtual();
    _list->setItemRenderer([this](int index, ui::Object* card) { renderListItem(index, card); });
    _list->addListener(ui::EventType::ItemClick, [this](ui::Event& tap) { onCardTapped(tap.itemIndex); });
}

void BVKitListComponent::linkTitle(const BVKitListComponentParams& params) {
    _title = getChild<ui::Text>(params.titleName);
    if (!_title || !params.onTitleChanged) return;
    // The listener holds its own copy of onTitleChanged, so it does not depend on the params
    // later.
    _title->addListener(ui::EventType::Changed,
                        [this, changed = params.onTitleChanged](ui::Event&) { changed(_title, this); });
}

void BVKitListComponent::setItems(engine::Vector<BVKit> kits) {
    _kits = std::move(kits);
    refreshList();
}

void BVKitListComponent::appendItems(const engine::Vector<BVKit>& kits) {
    // Through a copy: `kits` may be our own.
    engine::Vector<BVKit> all = _kits;
    all.insert(all.end(), kits.begin(), kits.end());
    setItems(std::move(all));
}

void BVKitListComponent::refreshList() {
    const auto& params = getParams<BVKitListComponentParams>();
    // With numItems 4 and two kits, a list that is not virtual has four cards; getKitAt gives null
    // for indexes 2 and 3, and renderListItem leaves those cards as they are.
    if (_list) _list->setItemCount(params.isVirtual ? _kits.size() : params.numItems);
}

void BVKitListComponent::setTitle(const std::string& key) {
    if (_title) _title->setText(BVLocalization::get(key));
}

std::string BVKitListComponent::getText() const {
    return _title ? _title->getText() : "";
}

void BVKitListComponent::setLocationName(const std::string& name) {
    getParams<BVKitListComponentParams>().locationName = name;
}

BVKit* BVKitListComponent::getKitAt(int index) const {
    return index >= 0 && index < std::ssize(_kits) ? _kits[index].get() : nullptr;
}

void BVKitListComponent::renderListItem(int index, ui::Object* object) {
    BVKit* kit = getKitAt(index);
    auto* card = dynamic_cast<BVKitComponent*>(object);
    if (!kit || !card) return;
    card->setKit(kit);
    if (_renderHandler) _renderHandler(this, card, kit, index);
}

void BVKitListComponent::onCardTapped(int index) {
    // Kept: whoever hears of the tap may replace the kits.
    const engine::RefPtr<BVKit> kit = getKitAt(index);
    if (!kit) return;
    // Copied, so that a handler that sets another one does not destroy itself while it runs.
    if (const auto handler = _selectedKitHandler) return handler(kit, this);
    const auto& params = getParams<BVKitListComponentParams>();
    BVEventBus::shared()->post(brenlib::Event::KitSelected{kit, params.contextName, params.listName});
}
