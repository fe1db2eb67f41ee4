#pragma once

#include <memory>
#include <string_view>

#include "ui/Controller.h"
#include "ui/Object.h"
#include "ui/ScrollPane.h"
#include "ui/Transition.h"

namespace ui {

struct Grid;

/// An object that holds others, with the controllers and transitions that act on them. Derive from it and
/// register the class with `Package::setExtension` to give a described component behaviour.
class Component : public Object {
public:
    Component();
    ~Component() override;

    /// On top of the others; takes the child from its former parent.
    void addChild(Object* child);
    void addChildAt(Object* child, int index);
    /// Nothing happens when it is not a child.
    void removeChild(Object* child);
    void removeChildren();
    const engine::Vector<Object>& getChildren() const { return _children; }
    int getChildCount() const { return static_cast<int>(_children.size()); }
    /// Null, or -1, when there is none.
    Object* getChildAt(int index) const;
    int getChildIndex(const Object* child) const;

    /// By name, or by a path of names between dots. Unnamed containers, a loader's content among them, are
    /// see-through. Null when there is none, or (with `T`) when it is of another class.
    Object* getChild(std::string_view path) const;
    template <class T>
    T* getChild(std::string_view path) const {
        return dynamic_cast<T*>(getChild(path));
    }

    /// Null when there is none. Both live as long as the component.
    Controller* getController(std::string_view name) const;
    Transition* getTransition(std::string_view name) const;
    /// Nothing happens when there is no such controller or page.
    void setPage(std::string_view controller, int index);
    void setPageName(std::string_view controller, std::string_view page);
    /// -1 when there is no such controller.
    int getPage(std::string_view controller) const;

    /// Null unless the component scrolls.
    ScrollPane* getScrollPane() const { return _scrollPane.get(); }

    std::string getText() const override;
    void setText(const std::string& text) override;
    /// Shows a picture, by its address, in the child "icon".
    void setIcon(const std::string& address);

protected:
    /// Called once, when a package has built the children, controllers and transitions.
    virtual void onConstruct() {}
    void onEnter() override;
    void onExit() override;

    // The rest is for the toolkit's own classes.

    void access(Property property, Field& field) override;
    void onPropertyChanged(Property property) override;
    void onSizeChanged() override;
    void draw(const Canvas& canvas) override;
    Object* findTouched(engine::Vec2 point) override;
    /// Places the children as the layout says.
    virtual void arrange();
    virtual engine::Size getContentSize() const;
    virtual void onScrolled() {}

    /// Arranges, and keeps the scroll position inside the content.
    void refreshLayout();
    /// The box, or the canvas when there is one.
    engine::Size getViewSize() const;
    /// What the children's lengths refer to: the view less the padding.
    engine::Rect getContentFrame() const;
    Grid makeGrid(engine::Size cell, int count) const;

    Fit _fit = Fit::Contain;
    engine::Size _canvasSize;
    Align _align = Align::Free, _verticalAlign = Align::Free;
    engine::Vec2 _gap;
    int _columns = 0, _lines = 0;
    /// Set while children are changed in bulk; the layout is refreshed once, afterwards.
    bool _arranging = false;

private:
    friend class Builder;
    friend class Object;
    friend class Finger;
    friend class Root;
    friend class Slider;
    friend class ScrollPane;

    Object* findChild(std::string_view name) const;
    void accessChild(std::string_view name, Property property, Field& field);
    void selectPages(std::string_view pages);
    void setScrollAxes(Axes axes);
    void onChildBoxChanged(const Object& child, bool resized);
    void stack(bool horizontal, const std::vector<Object*>& shown);
    engine::Transform getContentTransform() const;

    engine::Vector<Object> _children;
    std::vector<std::unique_ptr<Controller>> _controllers;
    std::vector<std::unique_ptr<Transition>> _transitions;
    std::unique_ptr<ScrollPane> _scrollPane;
    Axes _scrollAxes = Axes::None;
    Layout _layout = Layout::None;
    Margin _padding;
    std::string _describedPages;
    bool _clips = false, _mirrors = false;
};

}  // namespace ui
