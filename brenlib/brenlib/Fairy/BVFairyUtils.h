#pragma once

#include <string>

#include "engine/Geometry.h"
#include "ui/Event.h"

namespace ui {
class Component;
class Root;
}  // namespace ui

/// Helpers on UI objects. Engine thread only.
class BVFairyUtils {
public:
    /// The area reaches the bottom of the window, banner or not.
    static void positionOnSafeArea(ui::Object* object, bool bannerWanted);
    /// Adds the package "fairy/" + `package`, and puts its view on the current root at the size of `root`.
    /// Null when there is no such view or no root.
    static ui::Component* createMainView(ui::Root* root, const std::string& package, const std::string& view,
                                         bool bannerWanted);
    static ui::Component* createMainView(const std::string& package, const std::string& view,
                                         bool bannerWanted);

    /// For the first click only.
    static void addSingleTimeClickListener(ui::Object* object, ui::EventCallback callback, int tag);

    /// In the parent's coordinates.
    static engine::Vec2 getCenter(const ui::Object* object);
    static void center(ui::Object* object);
    /// The names of the object and of its ancestors, outermost first, between dots; "view" without a parent.
    static std::string getFullPath(const ui::Object* object);
    /// The sum of its position and its ancestors': scale and scrolling do not count.
    static engine::Vec2 getScreenPosition(const ui::Object* object);
    /// Frame pixels to a unit of the running scene.
    static engine::Vec2 getScreenFactor();
};
