/*
 * Holds an ordered list of children and arranges, draws and hit-tests them, with controllers and
 * transitions looked up by name beside them. A change to a child, a property or the size ends in
 * `refreshLayout`, which places the children and then tells the scroll pane. `_arranging` is
 * shared by all these paths: while it is set, layout requests are dropped, so whoever sets it has
 * to refresh afterwards. Drawing and touching both go through `getContentTransform`, so what is
 * seen and what is hit agree. Callbacks may change the tree, which is why several loops run over a
 * copy of the children.
 */
#include "ui/Component.h"

#include "ui/Canvas.h"
#include "ui/Field.h"
#include "ui/Grid.h"
#include "ui/Syntax.h"

namespace ui {
namespace {

using engine::Rect;
using engine::Size;
using engine::Transform;
using engine::Vec2;

constexpr std::string_view kTitleChild = "title";
constexpr std::string_view kIconChild = "icon";

template <class T>
T* findByName(const std::vector<std::unique_ptr<T>>& all, std::string_view name) {
    const auto found = std::ranges::find(all, name, &T::getName);
    return found == all.end() ? nullptr : found->get();
}

/// Content that overflows starts at the start, where scrolling can reach it.
float alignedOffset(Align align, float space, float content) {
    // Centred content of 60 in a space of 100 starts at 20; content of 140 starts at 0, not at
    // -20.
    return alignShare(align) * std::max(0.0f, space - content);
}

}  // namespace

Component::Component() = default;

Component::~Component() {
    // A child can outlive its parent when someone else holds a reference, so it must not keep a
    // pointer to it.
    for (Object* child : _children) child->_parent = nullptr;
}

// Children.

void Component::addChild(Object* child) {
    addChildAt(child, getChildCount());
}

void Component::addChildAt(Object* child, int index) {
    if (!child) return;
    // Adding a component to itself or to one of its own descendants would close a loop in the
    // tree, so such a call does nothing.
    for (const Object* ancestor = this; ancestor; ancestor = ancestor->_parent) {
        if (ancestor == child) return;
    }
    // The list being left may hold the last reference, and erasing it there would destroy the
    // child before it is inserted here.
    const engine::RefPtr<Object> keep(child);
    if (child->_parent == this) {
        // A move within the same parent skips the exit and enter calls. The index counts the list
        // without the child: `addChild` on one of three children passes 3, which is clamped to 2,
        // the new end.
        std::erase(_children, child);
    } else {
        child->removeFromParent();
    }
    _children.insert(_children.begin() + std::clamp(index, 0, getChildCount()), child);
    child->_parent = this;
    child->relayout();
    refreshLayout();
    // After the parent and layout are set, so that `onEnter` sees the child in its place.
    if (_onStage && !child->_onStage) child->onEnter();
    child->requestRedraw();
}

void Component::removeChild(Object* child) {
    if (!child || child->_parent != this) return;
    // This extra reference, given up through `autorelease`, keeps the child usable for the rest of
    // this call and for the caller, once the list has dropped its own.
    child->retain();
    child->autorelease();
    child->requestRedraw();
    if (child->_onStage) child->onExit();
    // Leaving the stage may have moved it already.
    if (child->_parent != this) return;
    std::erase(_children, child);
    child->_parent = nullptr;
    // The frame and the placed position have meaning only among the old siblings, so they must not
    // follow the child to another parent.
    child->_frame = nullptr;
    child->_isDescribedChild = false;
    child->_placedX = child->_placedY = std::nullopt;
    refreshLayout();
}

void Component::removeChildren() {
    // Over a copy, since `removeChild` erases from the list being walked.
    for (Object* child : engine::Vector<Object>(_children)) removeChild(child);
}

Object* Component::getChildAt(int index) const {
    return index >= 0 && index < getChildCount() ? _children[index].get() : nullptr;
}

int Component::getChildIndex(const Object* child) const {
    const auto found = std::ranges::find(_children, child, &engine::RefPtr<Object>::get);
    return found == _children.end() ? -1 : static_cast<int>(found - _children.begin());
}

// Direct children come first, then those inside unnamed components, which are transparent to the
// search. A named component hides what it holds, which then needs a dotted path through
// `getChild`.
Object* Component::findChild(std::string_view name) const {
    for (Object* child : _children) {
        if (child->_name == name) return child;
    }
    for (Object* child : _children) {
        const auto* unnamed = child->_name.empty() ? dynamic_cast<Component*>(child) : nullptr;
        if (Object* found = unnamed ? unnamed->findChild(name) : nullptr) return found;
    }
    return nullptr;
}

// Resolves one name at a time: "panel.title" finds "panel", then asks that for "title". An empty
// piece, a missing child or a step through something that is not a component gives null.
Object* Component::getChild(std::string_view path) const {
    const size_t dot = path.find('.');
    const std::string_view name = path.substr(0, dot);
    Object* child = name.empty() ? nullptr : findChild(name);
    if (dot == path.npos) return child;
    const auto* component = dynamic_cast<Component*>(child);
    return component ? component->getChild(path.substr(dot + 1)) : nullptr;
}

void Component::onEnter() {
    Object::onEnter();
    for (const auto& transition : _transitions) transition->onOwnerEntered();
    // An `onEnter` may remove siblings, add others or take this component off the stage, so each
    // child is checked again before its turn.
    for (Object* child : engine::Vector<Object>(_children)) {
        if (_onStage && child->_parent == this && !child->_onStage) child->onEnter();
    }
}

void Component::onExit() {
    Object::onExit();
    for (Object* child : engine::Vector<Object>(_children)) {
        if (child->_parent == this && child->_onStage) child->onExit();
    }
}

// Controllers and transitions.

Controller* Component::getController(std::string_view name) const {
    return findByName(_controllers, name);
}

Transition* Component::getTransition(std::string_view name) const {
    return findByName(_transitions, name);
}

void Component::setPage(std::string_view controller, int index) {
    if (Controller* found = getController(controller)) found->setPage(index);
}

void Component::setPageName(std::string_view controller, std::string_view page) {
    if (Controller* found = getController(controller)) found->setPageName(page);
}

int Component::getPage(std::string_view controller) const {
    const Controller* found = getController(controller);
    return found ? found->getPage() : -1;
}

void Component::selectPages(std::string_view pages) {
    // "mode:open tab:first" sets the controller "mode" to its page "open", then "tab" to "first";
    // controllers that do not exist are passed over.
    for (const auto word : syntax::words(pages)) {
        const auto pieces = syntax::split(word, ':');
        setPageName(pieces.front(), pieces.back());
    }
}

// Properties.

std::string Component::getText() const {
    const Object* title = getChild(kTitleChild);
    return title ? title->getText() : std::string();
}

void Component::setText(const std::string& text) {
    setOwnProperty(Property::Title, {{}, text});
}

void Component::setIcon(const std::string& address) {
    setOwnProperty(Property::Icon, {{}, address});
}

// Hands a property of this component to a named child, in both directions: a write becomes the
// child's own property, and a read copies the child's value into `field`. Without that child
// neither has an effect.
void Component::accessChild(std::string_view name, Property property, Field& field) {
    Object* child = getChild(name);
    if (!child) return;
    // A title may itself be a component with a title.
    if (property == Property::Text && dynamic_cast<Component*>(child)) property = Property::Title;
    if (field.writes()) return child->setOwnProperty(property, field.value());
    field.value() = child->getProperty(property);
}

void Component::access(Property property, Field& field) {
    switch (property) {
        case Property::CanvasWidth: return field(_canvasSize.width);
        case Property::CanvasHeight: return field(_canvasSize.height);
        case Property::Mirror: return field(_mirrors);
        case Property::Fit: return field(_fit);
        case Property::Align: return field(_align);
        case Property::VerticalAlign: return field(_verticalAlign);
        case Property::Clip: return field(_clips);
        case Property::Layout: return field(_layout);
        case Property::GapX: return field(_gap.x);
        case Property::GapY: return field(_gap.y);
        case Property::Padding: return field(_padding);
        case Property::Scroll: return field(_scrollAxes);
        case Property::Columns: return field(_columns);
        case Property::Lines: return field(_lines);
        case Property::Title: return accessChild(kTitleChild, Property::Text, field);
        case Property::Icon: return accessChild(kIconChild, Property::Source, field);
        case Property::Page:
            // Also when unchanged: code may have selected other pages since.
            field(_describedPages);
            if (field.writes()) selectPages(field.value().text);
            return;
        default: return Object::access(property, field);
    }
}

void Component::onPropertyChanged(Property property) {
    switch (property) {
        case Property::Scroll: setScrollAxes(_scrollAxes); break;
        case Property::Layout:
            // Positions given by the old layout would otherwise remain, above all with
            // `Layout::None`, where `arrange` places nothing. The fall through then lays each
            // child out again.
            for (Object* child : _children) child->_placedX = child->_placedY = std::nullopt;
            [[fallthrough]];
        case Property::CanvasWidth:
        case Property::CanvasHeight:
        case Property::Mirror:
        case Property::Padding: onSizeChanged(); break;
        // These move the children without changing the area they lie in, so arranging is enough
        // and the children need no `relayout` of their own.
        case Property::Align:
        case Property::VerticalAlign:
        case Property::GapX:
        case Property::GapY:
        case Property::Columns:
        case Property::Lines: refreshLayout(); break;
        default: break;
    }
    Object::onPropertyChanged(property);
}

void Component::setScrollAxes(Axes axes) {
    // Once made the pane stays, since code and fingers may hold it.
    if (axes != Axes::None && !_scrollPane) _scrollPane = std::make_unique<ScrollPane>(*this);
    refreshLayout();
}

// Layout.

Size Component::getViewSize() const {
    // Both sides must be positive for the canvas size to count; with just one set, children are
    // laid out in the component's actual size.
    return _canvasSize.width > 0 && _canvasSize.height > 0 ? _canvasSize : getSize();
}

Rect Component::getContentFrame() const {
    const Size view = getViewSize();
    return {_padding.left, _padding.top, view.width - _padding.left - _padding.right,
            view.height - _padding.top - _padding.bottom};
}

// Measures from the origin to the furthest right and bottom edges of the shown children, plus the
// padding there: an edge at 300 with a padding of 10 gives 310. Zero when nothing is shown.
Size Component::getContentSize() const {
    Size size;
    for (const Object* child : _children) {
        if (!child->isShown()) continue;
        size.width = std::max(size.width, child->_box.maxX() + _padding.right);
        size.height = std::max(size.height, child->_box.maxY() + _padding.bottom);
    }
    return size;
}

Transform Component::getContentTransform() const {
    const Transform scrolled = Transform::translation(_scrollPane ? _scrollPane->getPosition() * -1 : Vec2{});
    const Size view = getViewSize();
    if (view == getSize()) return scrolled;
    const Rect area = fitInto(view, getSize(), _fit);
    // Scrolling is applied first, so its position is in canvas units. A canvas of 200 by 100 in a
    // box of 100 by 100 with `Fit::Shrink` is halved and starts at y 25, so (200, 100) lands at
    // (100, 75). The divisors are not zero, as the view differs from the size only when both
    // canvas sides are positive.
    return Transform{area.width / view.width, 0, 0, area.height / view.height, area.x, area.y} * scrolled;
}

void Component::onSizeChanged() {
    // Each `relayout` may report a new box back here, so the flag gathers them into one pass at
    // the end. The old value is restored because this can run inside an outer pass, which then
    // does the refresh.
    const bool wasArranging = std::exchange(_arranging, true);
    for (Object* child : engine::Vector<Object>(_children)) child->relayout();
    _arranging = wasArranging;
    refreshLayout();
}

void Component::onChildBoxChanged(const Object& child, bool resized) {
    // Siblings that use this child as their frame follow it, whether it moved or changed size.
    if (child._isFrame) {
        for (Object* sibling : engine::Vector<Object>(_children)) {
            if (sibling->_frame == &child) sibling->relayout();
        }
    }
    // A mere move does not affect how the others are arranged, but it can change how far the
    // content reaches, which the scroll pane has to know.
    if (resized || _scrollPane) refreshLayout();
}

void Component::refreshLayout() {
    // Placing children reports their new boxes through `onChildBoxChanged`, which would come back
    // here without end.
    if (_arranging) return;
    _arranging = true;
    arrange();
    _arranging = false;
    // Only after arranging, when the boxes that `getContentSize` reads are up to date.
    if (_scrollPane) _scrollPane->onContentChanged();
}

Grid Component::makeGrid(Size cell, int count) const {
    const Rect frame = getContentFrame();
    Grid grid{frame.origin(), cell, _gap};
    // Cells run down the columns for a row, or for a grid that fixes its lines but not its
    // columns; otherwise they run along the lines.
    grid.fillsColumns = _layout == Layout::Row || (_layout == Layout::Grid && _columns <= 0 && _lines > 0);
    int across = 1;
    if (_layout == Layout::Grid) {
        // The last column needs no gap after it, so one gap is added to the width: 320 with cells
        // of 100 and gaps of 10 gives 330 / 110 = 3 columns. Limiting it to `count` here also
        // keeps a tiny pitch from overflowing the cast to int.
        const float fitting = std::min((frame.width + _gap.x) / grid.getPitch().x, static_cast<float>(count));
        across = grid.fillsColumns ? _lines
                 : _columns > 0    ? _columns
                 : fitting > 1     ? static_cast<int>(fitting)
                                   : 1;
    }
    // At least 1 even when `count` is 0, since the next line divides by it.
    across = std::max(1, std::min(across, count));
    // Rounds up, so that 7 cells at 3 across take 3 lines, the last one partly filled.
    const int along = (count + across - 1) / across;
    grid.columns = grid.fillsColumns ? along : across;
    grid.lines = grid.fillsColumns ? across : along;
    // Needs the columns and lines set above, as the size of the whole grid follows from them.
    grid.origin += {alignedOffset(_align, frame.width, grid.getSize().width),
                    alignedOffset(_verticalAlign, frame.height, grid.getSize().height)};
    return grid;
}

void Component::stack(bool horizontal, const std::vector<Object*>& shown) {
    const auto along = [&](Size size) { return horizontal ? size.width : size.height; };
    const auto across = [&](Size size) { return horizontal ? size.height : size.width; };
    const Rect frame = getContentFrame();
    const float gap = horizontal ? _gap.x : _gap.y;
    const Align acrossAlign = horizontal ? _verticalAlign : _align;

    // Starts one gap short because the loop adds a gap for each child: three of 20 with gaps of 5
    // make 70.
    float length = -gap;
    for (const Object* child : shown) length += along(child->getSize()) + gap;
    float next = (horizontal ? frame.x : frame.y) +
                 alignedOffset(horizontal ? _align : _verticalAlign, along(frame.size()), length);
    for (Object* child : shown) {
        std::optional<float> side;
        // With `Align::Free`, `side` stays empty and `place` gets no position for that direction.
        if (acrossAlign != Align::Free) {
            // Unlike `alignedOffset` this may go negative, so a centred child of 140 in a space of
            // 100 overflows by 20 on both sides.
            side = (horizontal ? frame.y : frame.x) +
                   alignShare(acrossAlign) * (across(frame.size()) - across(child->getSize()));
        }
        horizontal ? child->place(next, side) : child->place(side, next);
        next += along(child->getSize()) + gap;
    }
}

void Component::arrange() {
    if (_layout == Layout::None) return;
    std::vector<Object*> shown;
    Size cell;
    for (Object* child : _children) {
        if (!child->isShown()) continue;
        shown.push_back(child);
        // Cells all take the largest width and the largest height found, which may come from
        // different children. Hidden children neither count nor leave a hole.
        cell = {std::max(cell.width, child->getWidth()), std::max(cell.height, child->getHeight())};
    }
    if (_layout != Layout::Grid) return stack(_layout == Layout::Row, shown);

    const Grid grid = makeGrid(cell, static_cast<int>(shown.size()));
    for (int i = 0; i < std::ssize(shown); ++i) shown[i]->place(grid.getPosition(i).x, grid.getPosition(i).y);
}

// Drawing and touching.

void Component::draw(const Canvas& canvas) {
    const Rect box{0, 0, getWidth(), getHeight()};
    const bool clips = _clips || _scrollPane;
    // Skipped only when clipping, since otherwise children may be visible outside the box.
    if (clips && !canvas.shows(box)) return;
    // In the outer transform, so that the clip stays with the box while the content scrolls
    // beneath it. It must be matched by `popClip` on the way out.
    if (clips) canvas.renderer.pushClip(canvas.transform.apply(box));
    Canvas inner = canvas.tinted(_color);
    inner.transform = canvas.transform * getContentTransform();
    // By index, with the size read each time, so that a list changed by `render` leaves no
    // dangling iterator.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->render(inner);
    if (clips) canvas.renderer.popClip();
}

Object* Component::findTouched(Vec2 point) {
    if ((_clips || _scrollPane) && !Rect{0, 0, getWidth(), getHeight()}.contains(point)) return nullptr;
    const Vec2 inContent = getContentTransform().inverse().apply(point);
    // Backwards, because later children are drawn over earlier ones and the topmost should get the
    // touch.
    for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
        if (Object* touched = (*child)->hitTest(inContent)) return touched;
    }
    // Empty space in a scrolling component still counts as touched, so that a drag can begin
    // there; without a pane the touch goes through.
    return _scrollPane ? this : nullptr;
}

}  // namespace ui
