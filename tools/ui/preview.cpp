// Draws one component of a built UI package to a PNG, without the app.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Image.h"
#include "engine/LaunchOptions.h"
#include "engine/Scene.h"
#include "ui/Description.h"
#include "ui/List.h"
#include "ui/Loader.h"
#include "ui/Package.h"
#include "ui/ProgressBar.h"
#include "ui/Root.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] = R"(usage: ui_preview PACKAGE/COMPONENT OUTPUT.png [options]
  --size WxH, --top-inset PX, --language CODE    the screen (1280x720, 0, en)
  --time SECONDS                                 how long transitions run before the picture (3)
These apply in order; PATH is a child's, and a number in it is a row of a list:
  --page [PATH.]CONTROLLER=PAGE                  by name or index
  --items PATH=COUNT                             fills a list
  --text PATH=TEXT, --value PATH=NUMBER          of a text or title; of a slider or progress bar
  --source PATH=ADDRESS                          of a loader: ui://Package/item, or a picture's full path
  --show PATH, --hide PATH, --play [PATH.]TRANSITION)";

constexpr engine::Size kDesignSize{1280, 720};
constexpr char kGround[] = "ui://Resources/ground";
constexpr char kPackageFolder[] = "fairy/tbx/";

using Pair = std::pair<std::string, std::string>;

// quick_exit skips the destructors of static objects, so this can end the program halfway through
// the setup. cerr is unbuffered, so the message is out by then.
[[noreturn]] void fail(const std::string& message) {
    std::cerr << message << '\n';
    std::quick_exit(EXIT_FAILURE);
}

/// Without the separator, all of the text is the first half.
Pair splitAt(const std::string& text, size_t separator) {
    if (separator == std::string::npos) return {text, ""};
    return {text.substr(0, separator), text.substr(separator + 1)};
}

float toNumber(const std::string& text) {
    float number = 0;
    if (!(std::istringstream(text) >> number)) fail("not a number: " + text);
    return number;
}

/// Straight from the build's folders: the app package would have to wait for all the sounds.
void provideAssets() {
    const fs::path build = ZEMBRAK_BUILD_DIR;
    auto& files = engine::FileUtils::shared();
    // Each line of the listing is an asset name, a tab and a file path. Only fonts and
    // translations are taken from it; the UI packages come from the folder walk below.
    std::istringstream listing(files.getStringFromFile(build / "app-package.txt"));
    for (std::string name, path; std::getline(listing, name, '\t') && std::getline(listing, path);) {
        if (name.starts_with("fonts/") || name.starts_with("localization/")) {
            files.overrideAsset(name, files.readFile(path));
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(build / "ui")) {
        // Takes what lies directly in a folder named package. Shop/package/a.png becomes
        // fairy/tbx/a.png: the outer folders are dropped, so file names have to differ between
        // packages.
        if (entry.path().parent_path().filename() != "package") continue;
        files.overrideAsset(kPackageFolder + entry.path().filename().string(), files.readFile(entry.path()));
    }
}

void addPackage(const std::string& name) {
    if (std::string error; !ui::Package::add(kPackageFolder + name, &error)) fail(error);
}

void openView() {
    auto view = engine::GLView::create("Preview");
    if (!view) fail("cannot draw");
    const engine::Size frame = view->getFrameSize();
    // Compares the two aspect ratios without dividing. A 1000x1000 frame gives 1,280,000 against
    // 720,000, so it is tall and the width is fixed; 1280x720 ties and the height is fixed.
    const bool isTall = frame.height * kDesignSize.width > frame.width * kDesignSize.height;
    view->setDesignResolutionSize(
        kDesignSize.width, kDesignSize.height,
        isTall ? engine::ResolutionPolicy::FixedWidth : engine::ResolutionPolicy::FixedHeight);
    engine::Director::shared().setGLView(std::move(view));
    // The ground of the look shows through wherever a screen leaves it bare, as in the app.
    addPackage("Resources");
    if (const auto ground = ui::Package::findColor(kGround)) {
        engine::Director::shared().setClearColor(*ground);
    }
}

/// A screen fills the window and is fitted as a scene would fit it; anything smaller is centred.
ui::Component* show(const std::string& package, const std::string& component) {
    auto& director = engine::Director::shared();
    auto* scene = engine::create<engine::Scene>();
    auto* root = ui::Root::create(scene);
    addPackage(package);
    auto* view = ui::Package::create<ui::Component>(package, component);
    if (!view) fail("no component " + component + " in " + package);
    // Both sides must reach the design size, so a bar of 1280x100 is no screen and keeps its own
    // size.
    const bool isScreen = view->getWidth() >= kDesignSize.width && view->getHeight() >= kDesignSize.height;
    if (isScreen) view->setSize(root->getSize());
    root->addChild(view);
    view->setPosition((root->getWidth() - view->getWidth()) / 2, (root->getHeight() - view->getHeight()) / 2);
    if (auto* safeArea = view->getChild("safeArea")) {
        // The inset is in pixels while the layout is in design units: 90 pixels at a scale of 1.5
        // are 60 units.
        const float top = engine::LaunchOptions::shared().topInset / director.getGLView()->getScaleY();
        safeArea->setPosition(0, top);
        safeArea->setSize(root->getWidth(), root->getHeight() - top);
    }
    director.runWithScene(scene);
    director.step(0);
    return view;
}

template <class T = ui::Object>
T* find(ui::Object* object, const std::string& path) {
    // Walks the path one name at a time: in menu.items.2.title the 2 is a row of the list items,
    // and title a child of that row. An empty path takes no step and gives the object itself.
    std::istringstream names(path);
    for (std::string name; object && std::getline(names, name, '.');) {
        auto* container = dynamic_cast<ui::Component*>(object);
        // The list is tested first, so a name below it is read as a row number even if the list is
        // a component too.
        auto* list = dynamic_cast<ui::List*>(object);
        object = list        ? list->getRow(static_cast<int>(toNumber(name)))
                 : container ? container->getChild(name)
                             : nullptr;
    }
    // A missing object and one of the wrong type both end up null here, as dynamic_cast passes
    // null through.
    auto* found = dynamic_cast<T*>(object);
    if (!found) fail("no such object: " + path);
    return found;
}

/// The component that holds a controller or a transition, and the name of that.
std::pair<ui::Component*, std::string> findOwner(ui::Component* view, const std::string& path) {
    // A plain name belongs to the view itself. Otherwise the last dot divides: shop.tabs.page is
    // page in shop.tabs.
    if (path.find('.') == std::string::npos) return {view, path};
    const auto [owner, name] = splitAt(path, path.rfind('.'));
    return {find<ui::Component>(view, owner), name};
}

void selectPage(ui::Component* view, const std::string& path, const std::string& page) {
    const auto [owner, name] = findOwner(view, path);
    ui::Controller* controller = owner->getController(name);
    if (!controller) fail("no such controller: " + path);
    // Tries the page as a name and reads it back to see whether it was taken. Only then is it
    // treated as an index, so a page named 2 wins over the page at index 2. The index is read back
    // in the same way.
    controller->setPageName(page);
    if (controller->getPageName() == page) return;
    const int index = static_cast<int>(toNumber(page));
    controller->setPage(index);
    if (controller->getPage() != index) fail("no such page: " + page);
}

void apply(ui::Component* view, const std::string& option, const std::string& argument) {
    // Splits at the first equals sign, so the value may hold more of them: title=a=b sets title to
    // a=b. The options without a value, such as --show, get the whole argument as the path.
    const auto [path, value] = splitAt(argument, argument.find('='));
    if (option == "--page") return selectPage(view, path, value);
    if (option == "--items")
        return find<ui::List>(view, path)->setItemCount(static_cast<size_t>(toNumber(value)));
    if (option == "--text") return find(view, path)->setText(value);
    if (option == "--value") return find<ui::ProgressBar>(view, path)->setValue(toNumber(value));
    if (option == "--show" || option == "--hide") return find(view, path)->setVisible(option == "--show");
    if (option == "--source") {
        if (value.starts_with(ui::kAddressPrefix)) {
            const size_t start = ui::kAddressPrefix.size();
            addPackage(value.substr(start, value.rfind('/') - start));
        }
        return find<ui::Loader>(view, path)->setSource(value);
    }
    // main gathers these options without checking their names, so an unknown one ends up here.
    if (option != "--play") fail(kUsage);
    const auto [owner, name] = findOwner(view, path);
    if (!owner->getTransition(name)) fail("no such transition: " + path);
    // Only starts the transition; the steps in main carry it forward.
    owner->getTransition(name)->play();
}

}  // namespace

int main(int count, char** arguments) {
    constexpr int kFirstOption = 3;
    // The program name, two fixed arguments and pairs of options make an odd count: 3 without
    // options, 5 with one.
    if (count < kFirstOption || count % 2 == 0) fail(kUsage);
    auto& screen = engine::LaunchOptions::shared();
    screen.headless = true;
    float seconds = 3;
    // Kept until the component exists, in the order given, since a later edit can depend on an
    // earlier one: --items makes the rows that --text may then address.
    std::vector<Pair> edits;
    for (int i = kFirstOption; i < count; i += 2) {
        const std::string option = arguments[i], value = arguments[i + 1];
        if (option == "--size") {
            if (std::sscanf(value.c_str(), "%dx%d", &screen.width, &screen.height) != 2) fail(kUsage);
        } else if (option == "--top-inset") {
            screen.topInset = static_cast<int>(toNumber(value));
        } else if (option == "--language") {
            screen.language = value;
        } else if (option == "--time") {
            seconds = toNumber(value);
        } else {
            edits.emplace_back(option, value);
        }
    }

    // The order matters: the translation file is among the assets provided here, and translations
    // are loaded before openView adds the first package.
    provideAssets();
    const auto translations =
        engine::FileUtils::shared().getStringFromFile("localization/" + screen.language + ".xml");
    if (!ui::Package::loadTranslations(translations)) fail("no translations for " + screen.language);
    openView();
    const std::string item = arguments[1];
    const auto [package, component] = splitAt(item, item.find('/'));
    ui::Component* view = show(package, component);
    for (const auto& [option, argument] : edits) apply(view, option, argument);

    auto& director = engine::Director::shared();
    // Time advances by the engine's interval and not by the clock, so the number of steps does not
    // depend on how fast the machine is. With --time 0 none is run.
    for (float time = 0; time < seconds; time += director.getAnimationInterval()) {
        director.step(director.getAnimationInterval());
    }
    director.draw();
    const fs::path output = fs::absolute(arguments[2]);
    if (!director.getGLView()->capture().savePng(output)) fail("cannot write " + output.string());
    // The engine's singletons are made to last as long as the process, not to be taken down.
    std::quick_exit(EXIT_SUCCESS);
}
