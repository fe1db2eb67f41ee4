/*
 * Fills a lesson pack's card. initComponents writes the title and the progress, then hands over to
 * checkLesson, which can also run alone when only the pack's marks or picture have changed.
 */
#include "Components/Menu/TBXLessonsComponent.h"

#include "Components/Menu/TBXCardFields.h"
#include "Manager/TBX/TBXPadsAppManager.h"

namespace tbx {

void LessonsComponent::initComponents(DrumClass* pack, bool firstOpen) {
    _pack = pack;
    // Null is kept as the pack, but the card's look stays as it was.
    if (!pack) return;
    const auto& params = getParams<LessonsComponentParams>();
    const int completed = PadsAppManager::shared()->getNumberOfLessonsCompleted(pack);
    showText(*this, params.title, pack->getName());
    // With 3 of 10 classes completed this reads "3/10".
    showText(*this, params.progressText,
             std::to_string(completed) + "/" + std::to_string(pack->getNumberOfClasses()));
    checkLesson(pack, firstOpen);
}

void LessonsComponent::checkLesson(DrumClass* pack, bool firstOpen) {
    const auto& params = getParams<LessonsComponentParams>();
    const std::string picture = firstOpen
                                    ? PadsAppManager::shared()->getPathResolver()->getFirstOpenThumbnail(pack)
                                    : pack->getThumbnailUrl();
    // One path decides both: when empty, it turns the placeholder on and clears the loader.
    setPage(params.placeholderController, picture.empty());
    showPicture(*this, params.imageLoader, picture);
    // The enum's value is the page index, so its order must match the controller's pages.
    setPage("difficulty", static_cast<int>(pack->getDifficulty()));
    setPage(params.newController, pack->isNew());
    setPage("selectPlay", pack->isSelected());

    // A card that is not selected goes back to page 0 too, which ends the mark's animation.
    if (auto* previewMark = getChild<ui::Component>("n27"))
        previewMark->setPage("type", pack->isSelected() && pack->getPreview());
}

}  // namespace tbx
