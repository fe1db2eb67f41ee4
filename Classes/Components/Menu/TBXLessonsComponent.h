#pragma once

#include <string>

#include "Model/TBXDrumClass.h"
#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

/// Filled in for the card at `LessonsComponent::kAddress`.
struct LessonsComponentParams : BVFairyComponentParams {
    std::string imageLoader = "imgLoader.imgLoader";
    std::string title = "title";
    std::string newController = "new";
    std::string placeholderController = "placeholder";
    std::string progressText = "n16.title";
};

/// The card of a lesson pack, wherever packs are listed. A scene that shows it registers it:
///
///     addComponent<LessonsComponent, LessonsComponentParams>(components, LessonsComponent::kAddress);
class LessonsComponent : public BVFairyComponent {
public:
    static constexpr char kAddress[] = "ui://GlobalComponents/componentCard";

    /// Shows the pack with the user's progress. A first-open pack has its picture in the app's assets.
    void initComponents(DrumClass* pack, bool firstOpen);
    /// Only the picture, the difficulty, and the new and selected marks.
    void checkLesson(DrumClass* pack, bool firstOpen);
    DrumClass* getLessons() const { return _pack; }

private:
    engine::RefPtr<DrumClass> _pack;
};

}  // namespace tbx
