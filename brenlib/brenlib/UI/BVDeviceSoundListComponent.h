#pragma once

#include <functional>
#include <memory>
#include <string>

#include "brenlib/UI/BVDeviceSoundComponent.h"

class BVStreamedPlayer;

namespace ui {
class List;
}

struct BVDeviceSoundListComponentParams : BVFairyComponentParams {
    std::string listName;
    BVDeviceSoundComponent::SoundCallback itemClickListener;
    std::function<void()> previewStartedCallback;
};

/// A list of `BVDeviceSoundComponent` rows that previews one sound at a time. A click on a row, and
/// entering or leaving the stage, end the preview.
class BVDeviceSoundListComponent : public BVFairyComponent {
public:
    static constexpr int kNotPlaying = -1;

    BVDeviceSoundListComponent();
    ~BVDeviceSoundListComponent() override;

    void setItems(engine::Vector<BVDeviceSound> items);
    /// Shows `_items` again. A preview follows its sound to its new row, or ends if the sound is gone.
    void updateList();
    void setItemClickListener(BVDeviceSoundComponent::SoundCallback listener) {
        _itemClickListener = std::move(listener);
    }

    /// Does nothing for an index without an item.
    void playItem(int index);
    void stopPlayer();
    int getPlayingIndex() const;

protected:
    void onConstruct() override;
    void onEnter() override;
    void onExit() override;

    void renderListItem(int index, ui::Object* object);
    /// For a subclass to add to a row that has just been filled.
    virtual void onRenderItem(int /*index*/, BVDeviceSoundComponent* /*row*/) {}

    ui::List* _list = nullptr;
    engine::Vector<BVDeviceSound> _items;
    std::function<void()> _previewStartedCallback;

private:
    int indexOf(const BVDeviceSound* sound) const;
    void togglePreview(BVDeviceSound* sound);
    void showProgress(float fraction);
    void onItemClicked(int index);

    BVDeviceSoundComponent::SoundCallback _itemClickListener;
    /// Both null between previews. The sound, not its index or its row: both of those can change.
    engine::RefPtr<BVDeviceSound> _previewed;
    std::unique_ptr<BVStreamedPlayer> _player;
};
