/*
 * Shows the packs as a selectable list and passes the chosen one on when the user confirms. A
 * click updates _chosen, the button's page and the rows; confirmChoice then reports the choice to
 * analytics before it calls the listener. The rows take their selected state from _chosen, so
 * _chosen has to change before the list is refreshed.
 */
#include "Components/Classes/TBXCategoryListFirstGuideComponent.h"

#include "Analytics/TBXAnalytics.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "ui/Button.h"
#include "ui/List.h"

namespace tbx {

void CategoryListFirstGuideComponent::onConstruct() {
    BVFairyComponent::onConstruct();
    const auto& params = getParams<CategoryListFirstGuideComponentParams>();
    _list = getChild<ui::List>(params.list);
    _list->setVirtual();
    _list->setItemRenderer([this](int index, ui::Object* row) { renderRow(index, row); });
    _list->addListener(ui::EventType::ItemClick, [this](ui::Event& event) { onRowClicked(event); });
    getChild(params.nextButton)->addClickListener([this](ui::Event&) { confirmChoice(); });
}

void CategoryListFirstGuideComponent::setLessons(const std::vector<DrumClass*>& packs) {
    _packs.assign(packs.begin(), packs.end());
    refreshList();
}

void CategoryListFirstGuideComponent::refreshList() {
    _list->setItemCount(_packs.size());
}

void CategoryListFirstGuideComponent::setLessonsSelectedListener(std::function<void(DrumClass*)> listener) {
    _lessonsSelectedListener = std::move(listener);
}

void CategoryListFirstGuideComponent::resetButton() {
    setPage(getParams<CategoryListFirstGuideComponentParams>().nextButtonController, 0);
}

void CategoryListFirstGuideComponent::renderRow(int index, ui::Object* row) const {
    const DrumClass* pack = _packs[index];
    // The cast is to a reference, so a row that is not a button throws instead of giving null.
    auto& button = dynamic_cast<ui::Button&>(*row);
    button.setText(pack->getName());
    button.setIcon(PadsAppManager::shared()->getPathResolver()->getFirstOpenThumbnail(pack));
    // Set on every rendering, for unselected rows too, so a reused row does not keep an old mark.
    // Packs match by id, not by index.
    button.setSelected(_chosen && _chosen->getId() == pack->getId());
}

void CategoryListFirstGuideComponent::onRowClicked(const ui::Event& event) {
    const bool selected = dynamic_cast<ui::Button&>(*event.item).isSelected();
    _chosenIndex = event.itemIndex;
    // Clicking the chosen row again deselects it, which clears the choice.
    _chosen = selected ? _packs[_chosenIndex].get() : nullptr;
    // The flag serves as the page number: 1 when a pack is chosen, 0 when none is.
    setPage(getParams<CategoryListFirstGuideComponentParams>().nextButtonController, selected);
    refreshList();
}

void CategoryListFirstGuideComponent::confirmChoice() const {
    // Without a listener nothing is reported to analytics either.
    if (!_chosen || !_lessonsSelectedListener) return;
    const PadsKit* kit = PadsAppManager::shared()->getKitFromLessons(_chosen);
    Analytics::walkthroughCategorySelected(kit ? kit->getName() : "", _chosen->getName(), _chosenIndex);
    _lessonsSelectedListener(_chosen);
}

}  // namespace tbx
