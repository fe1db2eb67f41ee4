#pragma once

#include <functional>
#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

struct LessonComponentParams : BVFairyComponentParams {
    std::string title = "title";
    std::string subtitle = "subTitle";
    std::string playButton = "btnPlayClass";
    std::string checkController = "check";
};

/// One lesson in the menu of a course: its number, and its best score or its lock.
class LessonComponent : public BVFairyComponent {
public:
    enum class Check { Open, Scored, Locked };

    /// `index` counts from 0; `score` is as `PadsAppManager::getDrumLessonScore` gives it.
    void initComponents(int index, float score);
    void setScore(float score);
    void setCheckStatus(Check check);
    /// Never hears of a locked lesson.
    void setPlayListener(std::function<void(LessonComponent*)> listener);
    int getLessonIndex() const { return _index; }

protected:
    void onConstruct() override;

private:
    std::function<void(LessonComponent*)> _playListener;
    int _index = 0;
    ui::Object* _title = nullptr;
    ui::Object* _subtitle = nullptr;
    ui::Controller* _check = nullptr;
    std::string _titleTemplate;
    std::string _subtitleTemplate;
};

}  // namespace tbx
