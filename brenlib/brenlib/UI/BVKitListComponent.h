#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "brenlib/Catalog/BVKit.h"
#include "brenlib/Fairy/BVFairyComponent.h"

class BVKitComponent;
class BVKitListComponent;

namespace ui {
class List;
class Text;
}  // namespace ui

namespace brenlib::Event {

/// A card was tapped in a kit list that has no handler of its own.
struct KitSelected {
    BVKit* kit = nullptr;
    std::string contextName;
    std::string listName;
};

}  // namespace brenlib::Event

struct BVKitListComponentParams : BVFairyComponentParams {
    using SelectedKitHandler = std::function<void(BVKit*, BVKitListComponent*)>;
    using RenderHandler = std::function<void(BVKitListComponent*, BVKitComponent*, BVKit*, int index)>;

    /// The paths of the list and of its title, which it need not have.
    std::string listName;
    std::string titleName;
    /// The place where the list is shown.
    std::string locationName;
    /// Handed on with every `KitSelected`.
    std::string contextName;
    /// A virtual list shows every kit; any other shows `numItems` cards.
    bool isVirtual = false;
    uint8_t numItems = 0;
    std::function<void(ui::Text*, ui::Component*)> onTitleChanged;
    /// Called for a tap, in place of posting `KitSelected`.
    SelectedKitHandler customSelectedKitHandler;
    /// Called after a card has been filled.
    RenderHandler customRenderKitItem;
};

/// A list of `BVKitComponent` cards. Its base is virtual, so that a subclass can be another kind of list too.
class BVKitListComponent : public virtual BVFairyComponent {
public:
    using SelectedKitHandler = BVKitListComponentParams::SelectedKitHandler;
    using RenderHandler = BVKitListComponentParams::RenderHandler;

    void setItems(engine::Vector<BVKit> kits);
    void appendItems(const engine::Vector<BVKit>& kits);
    engine::Vector<BVKit>& getItems() { return _kits; }
    void refreshList();

    /// Shows the translation of `key`.
    void setTitle(const std::string& key);
    /// The title.
    std::string getText() const override;
    void setLocationName(const std::string& name);

    void setCustomSelectedKitHandler(SelectedKitHandler handler) { _selectedKitHandler = std::move(handler); }
    virtual RenderHandler getCustomRenderKitItem() const { return _renderHandler; }
    virtual void setCustomRenderKitItem(RenderHandler handler) { _renderHandler = std::move(handler); }

protected:
    void onConstruct() override;
    virtual void renderListItem(int index, ui::Object* object);
    /// Null for an index without a kit.
    BVKit* getKitAt(int index) const;

    ui::List* _list = nullptr;
    ui::Text* _title = nullptr;
    engine::Vector<BVKit> _kits;

private:
    void linkList(const BVKitListComponentParams& params);
    void linkTitle(const BVKitListComponentParams& params);
    void onCardTapped(int index);

    RenderHandler _renderHandler;
    SelectedKitHandler _selectedKitHandler;
};
