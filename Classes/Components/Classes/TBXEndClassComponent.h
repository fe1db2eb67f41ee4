#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Model/TBXDrumClass.h"
#include "brenlib/Fairy/BVFairyComponent.h"
#include "engine/Lifetime.h"

namespace tbx {

class ClassesListComponent;
class ClassPreviewer;
class LessonsComponent;

struct EndClassComponentParams : BVFairyComponentParams {
    std::string titleText = "n29.title";
    std::string progressText = "n29.n16.title";
    std::string card = "n29";
};

/// The panel after a course's last lesson: celebrates it, and offers the courses of the catalog with
/// their previews, the most fitting ones first.
class EndClassComponent : public BVFairyComponent {
public:
    struct ClassParameters {
        std::string name;
        int lessonCount = 0;
        bool firstGuide = false;  ///< The course came with the app, and so did its picture.
    };

    EndClassComponent();
    ~EndClassComponent() override;

    /// For the next `show`.
    void setClassParams(const ClassParameters& parameters) { _class = parameters; }
    void show(DrumClass* course);
    void hide();
    /// Sorts the catalog's courses anew. They cannot be picked until the panel has finished coming in.
    void refreshList();

    void setClassSelectedListener(std::function<void(DrumClass*)> listener);
    void setBackToMenuCallback(std::function<void()> callback);

protected:
    void onConstruct() override;

private:
    void startPreview();
    ui::Transition* getCelebration() const;

    std::function<void(DrumClass*)> _classSelectedListener;
    std::function<void()> _backToMenu;
    engine::RefPtr<DrumClass> _course;
    ClassParameters _class;
    LessonsComponent* _card = nullptr;
    ClassesListComponent* _list = nullptr;
    std::unique_ptr<ClassPreviewer> _previewer;
    engine::Lifetime _alive;
};

}  // namespace tbx
