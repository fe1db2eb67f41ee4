/*
 * Declares the pause panel and the names it looks up in its layout. The setters return the panel,
 * so that calls can be chained after `create`.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

struct ClassPauseComponentParams : BVFairyComponentParams {
    // A dot leads into a child: this is "n76" inside "n19". The names must match the layout,
    // because construction attaches a listener to each of the three buttons.
    std::string backToLesson = "n19.n76";
    std::string listenAgain = "n19.n77";
    std::string backToMenu = "n19.n78";
    // Must have the three pages 0 to 2 that the panel switches between.
    std::string controller = "showModal";
};

/// What a paused lesson offers. It only reports the choice: its owner hides it.
class ClassPauseComponent : public BVFairyComponent {
public:
    static ClassPauseComponent* create(std::unique_ptr<ClassPauseComponentParams> params);

    void show();
    void hide();
    ClassPauseComponent* setBackToLessonCallback(std::function<void()> callback);
    ClassPauseComponent* setListenAgainCallback(std::function<void()> callback);
    ClassPauseComponent* setBackToMenuCallback(std::function<void()> callback);

protected:
    void onConstruct() override;

private:
    std::function<void()> _backToLesson;
    std::function<void()> _listenAgain;
    std::function<void()> _backToMenu;
};

}  // namespace tbx
