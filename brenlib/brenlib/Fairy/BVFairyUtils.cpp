/*
 * Places views and objects and converts between coordinate spaces. The helpers keep no state of
 * their own: they read the object, its chain of parents, the current root or the director at the
 * time of the call, so a result does not follow later layout changes.
 */
#include "brenlib/Fairy/BVFairyUtils.h"

#include "brenlib/Fairy/BVSafeArea.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Scene.h"
#include "ui/Package.h"
#include "ui/Root.h"

// The area's top inset serves directly as y, because UI coordinates run downwards from the top
// edge.
void BVFairyUtils::positionOnSafeArea(ui::Object* object, bool /*bannerWanted*/) {
    object->setPosition(BVSafeArea::left(), BVSafeArea::top());
    object->setSize(BVSafeArea::width(), BVSafeArea::height());
}

ui::Component* BVFairyUtils::createMainView(ui::Root* root, const std::string& package,
                                            const std::string& view, bool bannerWanted) {
    ui::Root* current = ui::Root::getCurrent();
    // `root` supplies just the size; the view itself is added to `current`, so both must exist.
    // The package has to be added before a view can be created from it.
    if (!root || !current || !ui::Package::add("fairy/" + package)) return nullptr;
    auto* component = ui::Package::create<ui::Component>(package, view);
    if (!component) return nullptr;
    component->setSize(root->getSize());
    current->addChild(component);
    // The child named "safeArea" is optional. It is fitted once, after the view has its size.
    if (auto* safeArea = component->getChild("safeArea")) positionOnSafeArea(safeArea, bannerWanted);
    return component;
}

ui::Component* BVFairyUtils::createMainView(const std::string& package, const std::string& view,
                                            bool bannerWanted) {
    return createMainView(ui::Root::getCurrent(), package, view, bannerWanted);
}

// The one tag is used both to add the listener and to remove it, which is how it is found again
// after its first run. The callback runs before the removal.
void BVFairyUtils::addSingleTimeClickListener(ui::Object* object, ui::EventCallback callback, int tag) {
    object->addClickListener(
        [object, callback = std::move(callback), tag](ui::Event& event) {
            callback(event);
            object->removeListener(ui::EventType::Click, tag);
        },
        tag);
}

engine::Vec2 BVFairyUtils::getCenter(const ui::Object* object) {
    // Takes the position as the upper left corner: x 10 and width 100 give 60.
    return {object->getX() + object->getWidth() / 2, object->getY() + object->getHeight() / 2};
}

void BVFairyUtils::center(ui::Object* object) {
    const ui::Component* parent = object->getParent();
    if (!parent) return;
    // In a parent 800 wide, an object 200 wide goes to x 300. An object wider than its parent gets
    // a negative x and sticks out equally on both sides. Without a parent it is not moved.
    object->setPosition((parent->getWidth() - object->getWidth()) / 2,
                        (parent->getHeight() - object->getHeight()) / 2);
}

std::string BVFairyUtils::getFullPath(const ui::Object* object) {
    if (!object->getParent()) return "view";
    std::string path;
    // Climbs from the object to the root, putting each name in front. Unnamed ancestors leave no
    // gap: "button" in an unnamed group in "main" gives "main.button". If no object on the way has
    // a name, the path is empty.
    for (; object; object = object->getParent()) {
        if (!object->getName().empty()) path = object->getName() + (path.empty() ? "" : "." + path);
    }
    return path;
}

engine::Vec2 BVFairyUtils::getScreenPosition(const ui::Object* object) {
    engine::Vec2 position;
    for (; object; object = object->getParent()) position = position + object->getPosition();
    return position;
}

engine::Vec2 BVFairyUtils::getScreenFactor() {
    const auto& director = engine::Director::shared();
    // Without a view or a running scene there is nothing to measure, so units count as pixels.
    if (!director.getGLView() || !director.getRunningScene()) return {1, 1};
    const engine::Size frame = director.getGLView()->getFrameSize();
    const engine::Size content = director.getRunningScene()->getContentSize();
    // A frame of 1080 by 2160 and a scene of 540 by 1080 give 2 and 2. The axes are separate and
    // may differ.
    return {frame.width / content.width, frame.height / content.height};
}
