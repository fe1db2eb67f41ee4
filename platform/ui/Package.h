#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Component.h"

namespace engine {
class Texture;
}

namespace ui {

class Loader;
struct Description;
struct Picture;

struct SoundItem {
    std::string name;
    /// The package's folder, as it was added, and the file's name.
    std::string file;
};

/// A description and its atlases, from which objects are built (docs/ui-format.md).
class Package {
public:
    /// Gives a new, autoreleased object; null has the toolkit make its own.
    using ComponentFactory = std::function<Component*()>;
    using LoaderFactory = std::function<Loader*()>;

    /// Loads `path` + ".fui", its atlases and the packages that it uses; the last part of the path is the
    /// package's name. Adding is counted. A failure changes nothing, and says why in `error`, or without
    /// one on stderr.
    static bool add(const std::string& path, std::string* error = nullptr);
    /// Undoes one `add`. Objects built from the package go on working.
    static void remove(const std::string& nameOrPath);
    static bool isAdded(const std::string& name);

    /// A new, autoreleased instance of a component; null when there is none, or (with `T`) it is of another
    /// class.
    static Object* createObject(const std::string& package, const std::string& component);
    static Object* createObject(const std::string& address);
    template <class T>
    static T* create(const std::string& package, const std::string& component) {
        return dynamic_cast<T*>(createObject(package, component));
    }
    /// A named colour of an added package, by its address ("ui://Resources/ground"); none without one.
    static std::optional<engine::Color> findColor(const std::string& address);
    /// "ui://" + package + "/" + item.
    static std::string makeAddress(const std::string& package, const std::string& item);

    /// Has every later instance of the component at `address`, and of those that extend it, made by
    /// `factory`. Replaces the address's earlier factory; an empty one removes it. The package need not be
    /// added yet.
    static void setExtension(const std::string& address, ComponentFactory factory);
    static void setLoaderExtension(LoaderFactory factory);

    /// Replaces the translations, for objects built from now on. False, and no change, for a malformed
    /// document.
    static bool loadTranslations(std::string_view xml);
    /// On branch "2x", a view or image "name@2x" stands in for "name" where there is one.
    static void setBranch(const std::string& branch);

    ~Package();

    // For the toolkit's own classes. An address is looked up through `from`, which may be null and need no
    // longer be added, and then among the added packages.

    static Object* build(const std::string& address, const std::shared_ptr<const Package>& from);
    static std::optional<Picture> findPicture(const std::string& address,
                                              const std::shared_ptr<const Package>& from);
    static std::optional<SoundItem> findSound(const std::string& address);
    /// The value as it is to be set: translated, when the property is a text.
    Value localize(Property property, const Value& value) const;

private:
    struct Item;

    Package() = default;
    static std::shared_ptr<Package> load(const std::string& folder, const std::string& name,
                                         std::string& error);
    static Item locate(std::string_view address, const std::shared_ptr<const Package>& from);
    std::shared_ptr<const Description> use(const std::string& name, std::string& error);
    bool loadAtlases(std::string& error);

    std::string _folder;
    std::shared_ptr<const Description> _description;
    std::vector<std::shared_ptr<engine::Texture>> _atlases;
    /// The packages that this one added, and removes when it goes.
    std::vector<std::string> _added;
    /// Those and the ones that they use.
    std::vector<std::shared_ptr<const Package>> _uses;
};

}  // namespace ui
