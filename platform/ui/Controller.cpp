/*
 * Moves a component from page to page: setPage stores the new index first, then runs the leaving
 * calls and after them the entering ones. Those calls may select pages again, so nested changes
 * are counted and stop at a limit of depth and number.
 */
#include "ui/Controller.h"

#include "ui/Component.h"
#include "ui/Syntax.h"

namespace ui {
namespace {

/// Pages can select further pages, and a downloaded description could have them do so for ever.
class Cascade {
public:
    Cascade() {
        if (_depth++ == 0) _changes = 0;
    }
    ~Cascade() { --_depth; }
    bool mayGoOn() { return _depth <= kMaxNesting && ++_changes <= kMostChanges; }

private:
    static constexpr int kMostChanges = 10000;
    static inline int _depth = 0, _changes = 0;
};

}  // namespace

Controller::Controller(Component& owner, const ControllerData& data)
    : _owner(owner), _data(data), _page(std::make_shared<int>(data.initialPage)) {}

const std::string& Controller::getName() const {
    return _data.name;
}

int Controller::getPageCount() const {
    return static_cast<int>(_data.pages.size());
}

const std::string& Controller::getPageName() const {
    return _data.pages[*_page];
}

void Controller::setPage(int index) {
    if (index == *_page || index < 0 || index >= getPageCount()) return;
    Cascade cascade;
    if (!cascade.mayGoOn()) return;
    // The calls below may release the last other reference to the owner, which would destroy this
    // controller while it runs.
    const engine::RefPtr<Component> keep(&_owner);
    *_page = index;
    _leaving.call();
    _entering.call();
}

void Controller::setPageName(std::string_view name) {
    if (const auto index = syntax::findPage(_data.pages, name)) setPage(*index);
}

}  // namespace ui
