#pragma once

#include <functional>
#include <map>

#include "ui/Component.h"

namespace ui {

/// Shows a number of items as rows (its children), made from one component and filled by a renderer.
/// Sends `EventType::ItemClick`, and the engine's custom event `kListTouchBeginEvent`.
class List : public Component {
public:
    using ItemRenderer = std::function<void(int itemIndex, Object* row)>;

    /// From now on only the rows in view exist, all of one size, and they are reused: a renderer sets
    /// everything that differs between items. Drops the rows that the description holds.
    void setVirtual();
    bool isVirtual() const { return _virtual; }
    void setItemRenderer(ItemRenderer renderer) { _renderer = std::move(renderer); }
    /// Renders every row again, also when the count stays the same.
    void setItemCount(size_t count);
    int getItemCount() const { return _virtual ? _itemCount : getChildCount(); }

    /// The address of the rows' component.
    const std::string& getItemAddress() const { return _itemAddress; }
    /// Null, or -1, when the item is out of view or the object is no row.
    Object* getRow(int itemIndex);
    int getItemIndex(const Object* row) const;
    /// Makes the item the first in view, as far as the content allows.
    void scrollToItem(int itemIndex, bool animated = false);

    /// For a grid; 0 leaves the count to the layout. These three render nothing by themselves, so they may be
    /// called while the item count is out of date.
    void setColumnCount(int columns) { setLazily(_columns, columns); }
    void setLineCount(int lines) { setLazily(_lines, lines); }
    /// Of the rows as a block, when they are narrower than the list.
    void setAlign(Align align) { setLazily(_align, align); }
    int getColumnCount() const { return _columns; }
    float getColumnGap() const { return _gap.x; }

protected:
    void access(Property property, Field& field) override;
    void draw(const Canvas& canvas) override;
    void handleEvent(Event& event) override;
    void arrange() override;
    engine::Size getContentSize() const override;
    void onScrolled() override;

private:
    template <class T>
    void setLazily(T& member, T value) {
        if (std::exchange(member, value) != value) postponeLayout();
    }
    void postponeLayout();
    void settle();
    Object* takeRow();
    void recycle(Object* row);
    Grid makeVirtualGrid() const;
    void showRowsInView();
    void render(int itemIndex, Object* row) const;
    Object* findRowOf(Object* descendant) const;

    std::string _itemAddress;
    ItemRenderer _renderer;
    bool _virtual = false;
    int _itemCount = 0;
    /// Of a virtual list, by item index.
    std::map<int, engine::RefPtr<Object>> _rows;
    bool _rowsAreStale = false;
    engine::Vector<Object> _spareRows;
    /// Any row, for its size.
    engine::RefPtr<Object> _sampleRow;
    engine::Subscription _postponedLayout;
};

}  // namespace ui
