#pragma once

#include <functional>
#include <memory>
#include <string>

#include "brenlib/Fairy/BVFairyComponent.h"

namespace tbx {

/// The pages of the modal's controller "text".
enum class ModalText { GuideListen, GuidePlay, ConfirmLeaving };

struct ModalLessonComponentParams : BVFairyComponentParams {
    std::string controller = "showModal";
    /// The child that has the text controller and the two buttons.
    std::string content = "modalInformation";
    std::string textController = "text";
    std::string confirmButton = "btnOut";
    std::string cancelButton = "btnCancel";
    std::string showAnimation = "animShowModal";
    std::string hideAnimation = "animHideModal";
};

/// The lesson screen's messages: a hint that a tap dismisses, or a question with two answers.
class ModalLessonComponent : public BVFairyComponent {
public:
    using Callback = std::function<void()>;

    static ModalLessonComponent* create(std::unique_ptr<ModalLessonComponentParams> params);

    /// A tap anywhere hides it, and then calls `dismissed`. Without that, taps do nothing.
    void showModal(ModalText text, Callback dismissed);
    /// `confirm` runs at once and the modal stays; `cancel` runs once it is hidden.
    void askConfirmation(ModalText text, Callback confirm, Callback cancel);
    void hideModal(Callback hidden);
    void setClickCallback(Callback callback) { _onClick = std::move(callback); }

protected:
    void onConstruct() override;

private:
    void onHidden();

    ui::Component* _content = nullptr;
    Callback _onClick;
    Callback _onHidden;
    Callback _onConfirm;
    Callback _onCancel;
};

}  // namespace tbx
