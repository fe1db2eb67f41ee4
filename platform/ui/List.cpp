/*
 * Fills a component with rows built from one address and handed to a renderer. A plain list has a
 * child for each item, while a virtual one computes from a grid which cells are in view and holds
 * rows for those, with the ones that leave going to a pile for reuse. Layout can be postponed, and
 * settle() catches up before a row is fetched by index, scrolled to or drawn. Touches are traced
 * from the object hit up to its row and sent on with the item's index.
 */
#include "ui/List.h"

#include <limits>
#include <set>

#include "engine/EventDispatcher.h"
#include "engine/Scheduler.h"
#include "ui/Field.h"
#include "ui/Grid.h"
#include "ui/Package.h"
#include "ui/Slider.h"

namespace ui {
namespace {

/// Rows without a size would otherwise all be in view.
constexpr size_t kMostRowsInView = 2000;
constexpr size_t kMostItems = std::numeric_limits<int>::max() / 2;

/// The cells, of `count` at that pitch, that reach into the stretch of the given length.
std::pair<int, int> findCellsIn(float start, float length, float pitch, int count) {
    const auto limited = [&](float cell) {
        // Limited before the cast, so that a far position cannot overflow an int; a negative one
        // gives 0.
        return cell > 0 ? static_cast<int>(std::min<double>(cell, count)) : 0;
    };
    // The end is exclusive. A start of 150 and a length of 200 at a pitch of 100 give 1 and 4, the
    // cells 1 to 3.
    return {limited(std::floor(start / pitch)), limited(std::ceil((start + length) / pitch))};
}

}  // namespace

void List::access(Property property, Field& field) {
    if (property == Property::Item) return field(_itemAddress);
    Component::access(property, field);
}

void List::setVirtual() {
    if (_virtual) return;
    removeChildren();
    _virtual = true;
}

Object* List::takeRow() {
    if (_spareRows.empty()) return Package::build(_itemAddress, getPackage());
    Object* row = _spareRows.back();
    // The pile gives up its hold at pop_back(), so the row is kept alive until the caller has
    // added it.
    row->retain();
    row->autorelease();
    _spareRows.pop_back();
    return row;
}

void List::recycle(Object* row) {
    // Put on the pile before it leaves its parent, so that it is held throughout. A row of another
    // address would show the wrong component and is not reused.
    if (row->getAddress() == _itemAddress) _spareRows.push_back(row);
    removeChild(row);
}

void List::render(int itemIndex, Object* row) const {
    // A renderer may itself change the count, or the renderer.
    const ItemRenderer renderer = _renderer;
    // The index is checked for each row, as the renderer of an earlier one may have lowered the
    // count.
    if (renderer && row && itemIndex < getItemCount()) renderer(itemIndex, row);
}

void List::setItemCount(size_t count) {
    const int wanted = static_cast<int>(std::min(count, kMostItems));
    if (_virtual) {
        // The sample also goes on the pile, so the row built for measuring is later shown like the
        // others.
        if (!_sampleRow && wanted > 0 && (_sampleRow = takeRow())) _spareRows.push_back(_sampleRow);
        _itemCount = wanted;
        _rowsAreStale = true;
        // A renderer can call this in the middle of a layout, which must not start again inside
        // itself.
        return _arranging ? postponeLayout() : refreshLayout();
    }
    // While this is set, settle() does nothing, so a renderer that asks for a row starts no layout
    // halfway. The old value is put back for the sake of nested calls.
    const bool wasArranging = std::exchange(_arranging, true);
    while (getChildCount() > wanted) recycle(getChildren().back());
    for (int i = getChildCount(); i < wanted; ++i) addChild(takeRow());
    for (int i = 0; i < wanted; ++i) render(i, getChildAt(i));
    _arranging = wasArranging;
    refreshLayout();
}

Object* List::getRow(int itemIndex) {
    settle();
    if (!_virtual) return getChildAt(itemIndex);
    const auto row = _rows.find(itemIndex);
    return row == _rows.end() ? nullptr : row->second.get();
}

int List::getItemIndex(const Object* row) const {
    if (!_virtual) return getChildIndex(row);
    for (const auto& [index, shown] : _rows) {
        // After the count has dropped, rows beyond it stay in the map until the next layout; they
        // belong to no item.
        if (shown == row) return index < _itemCount ? index : -1;
    }
    return -1;
}

void List::scrollToItem(int itemIndex, bool animated) {
    settle();
    if (!getScrollPane() || itemIndex < 0 || itemIndex >= getItemCount()) return;
    const engine::Vec2 position =
        _virtual ? makeVirtualGrid().getPosition(itemIndex) : getChildAt(itemIndex)->getPosition();
    getScrollPane()->setPosition(position - getContentFrame().origin(), animated);
}

// Layout.

void List::postponeLayout() {
    requestRedraw();
    // Either this update or a draw settles the list, whichever comes first, so several setters in
    // a row lead to one layout.
    _postponedLayout = engine::Scheduler::shared().scheduleUpdate([this](float) { settle(); });
}

void List::settle() {
    if (!_postponedLayout || _arranging) return;
    // Layout runs renderers, which may drop the last other reference to the list.
    const engine::RefPtr<List> keep(this);
    // Cleared before the layout, so that a change made during it can postpone another.
    _postponedLayout.reset();
    refreshLayout();
}

Grid List::makeVirtualGrid() const {
    return makeGrid(_sampleRow ? _sampleRow->getSizeIn(getContentFrame().size()) : engine::Size{},
                    _itemCount);
}

engine::Size List::getContentSize() const {
    if (!_virtual) return Component::getContentSize();
    const engine::Size grid = makeVirtualGrid().getSize(), view = getViewSize(),
                       frame = getContentFrame().size();
    // Adds what the view has around the content frame: a grid of 500 in a view of 300 with a frame
    // of 280 gives 520.
    return {grid.width + view.width - frame.width, grid.height + view.height - frame.height};
}

void List::arrange() {
    _virtual ? showRowsInView() : Component::arrange();
}

void List::onScrolled() {
    if (_virtual) refreshLayout();
}

void List::showRowsInView() {
    const Grid grid = makeVirtualGrid();
    const engine::Vec2 corner =
        (getScrollPane() ? getScrollPane()->getPosition() : engine::Vec2{}) - grid.origin;
    const auto [firstColumn, endColumn] =
        findCellsIn(corner.x, getViewSize().width, grid.getPitch().x, grid.columns);
    const auto [firstLine, endLine] =
        findCellsIn(corner.y, getViewSize().height, grid.getPitch().y, grid.lines);
    std::set<int> inView;
    for (int line = firstLine; line < endLine; ++line) {
        for (int column = firstColumn; column < endColumn && inView.size() < kMostRowsInView; ++column) {
            if (grid.getIndex(column, line) < _itemCount) inView.insert(grid.getIndex(column, line));
        }
    }

    // Walks a copy, since rows are erased on the way. Leaving rows are recycled first so that the
    // loop below can take them.
    for (const auto& [index, row] : std::map(_rows)) {
        if (inView.contains(index)) continue;
        _rows.erase(index);
        recycle(row);
    }
    // Reset before rendering: a renderer that sets the count marks the rows stale again for the
    // next layout.
    const bool rendersAll = std::exchange(_rowsAreStale, false);
    int childIndex = 0;
    for (const int index : inView) {
        const bool isNew = !_rows.contains(index);
        Object* row = isNew ? takeRow() : _rows[index].get();
        if (!row) continue;
        _rows[index] = row;
        // The set is sorted, so inserting at this index keeps the children in the order of the
        // items.
        if (isNew) addChildAt(row, childIndex);
        ++childIndex;
        row->place(grid.getPosition(index).x, grid.getPosition(index).y);
        if (isNew || rendersAll) render(index, row);
    }
}

void List::draw(const Canvas& canvas) {
    settle();
    Component::draw(canvas);
}

// Touches.

Object* List::findRowOf(Object* descendant) const {
    while (descendant && descendant->getParent() != this) descendant = descendant->getParent();
    return descendant;
}

void List::handleEvent(Event& event) {
    if (event.type != EventType::TouchBegin && event.type != EventType::Click) return;
    Object* row = findRowOf(event.origin);
    const int index = getItemIndex(row);
    if (index < 0) return;
    if (event.type == EventType::TouchBegin) {
        return engine::EventDispatcher::shared().dispatchCustomEvent(kListTouchBeginEvent,
                                                                     ListTouch{this, index});
    }

    Object* control = event.control;
    // A control within the row that handles clicks itself, or a slider, keeps the click from
    // counting for the item. The row being its own control does not.
    const bool isTaken = control != row && findRowOf(control) &&
                         (control->hasListener(EventType::Click) || dynamic_cast<Slider*>(control));
    if (event.stopped || isTaken) return;
    Event itemClick = event;
    itemClick.type = EventType::ItemClick;
    itemClick.item = row;
    itemClick.itemIndex = index;
    emit(itemClick);
}

}  // namespace ui
