#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/CallList.h"

namespace ui {

class Component;
struct ControllerData;

/// A state of a component, with named pages. Selecting a page shows, hides and restyles the objects that the
/// description ties to it, and starts its transitions, at once.
class Controller {
public:
    Controller(Component& owner, const ControllerData& data);

    const std::string& getName() const;
    int getPageCount() const;
    int getPage() const { return *_page; }
    const std::string& getPageName() const;
    /// Nothing happens for the selected page, or for one that does not exist.
    void setPage(int index);
    void setPageName(std::string_view name);

private:
    friend class PageWatch;

    Component& _owner;
    const ControllerData& _data;
    /// Shared with the watches, whose objects may outlive the component.
    std::shared_ptr<int> _page;
    /// What the old page held is undone before the new page's begins.
    engine::CallList<> _leaving, _entering;
};

}  // namespace ui
