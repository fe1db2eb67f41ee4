/*
 * Loads UI packages into a shared, counted registry and finds the components, pictures, colours,
 * sounds and translations in them. Adding a package parses its description, which calls back for
 * each package it uses; those are added in the same way, and the destructor of the user gives them
 * back. Addresses are split and matched to a package in one place, on which the finders and the
 * building of objects rely. The branch and the translations are global settings, read at the
 * moment of each lookup.
 */
#include "ui/Package.h"

#include <cstdio>
#include <pugixml.hpp>

#include "engine/FileUtils.h"
#include "engine/Texture.h"
#include "ui/Builder.h"
#include "ui/Canvas.h"
#include "ui/Field.h"
#include "ui/Syntax.h"

namespace ui {
namespace {

// Counts the packages being loaded at one time: with 16 under way, one more is refused even if no
// name repeats, which bounds the recursion.
constexpr size_t kLongestChainOfUses = 16;
constexpr std::string_view kContextMark = "##";

struct Registry {
    struct Entry {
        std::shared_ptr<const Package> package;
        // Successful adds less removes, whether they came from code or from another package's use.
        int count = 0;
    };

    std::map<std::string, Entry> added;
    /// Where packages have been found so far, and so where one that another uses may be.
    std::vector<std::string> folders;
    // Names of the packages being loaded, outermost first; a name met again here means a circle.
    std::vector<std::string> loading;
    std::string branch;
    /// By package, then by English text.
    std::map<std::string, std::map<std::string, std::string>> translations;
};

Registry& registry() {
    // Never destroyed, so a package that goes late during exit can still call remove from its
    // destructor.
    static auto& shared = *new Registry;
    return shared;
}

std::string getNameIn(const std::string& path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

std::string getDescriptionFile(const std::string& folder, const std::string& name) {
    return folder + name + ".fui";
}

template <class Item>
const Item* findItem(const std::map<std::string, Item>& items, const std::string& name) {
    const auto found = items.find(name);
    return found == items.end() ? nullptr : &found->second;
}

template <class Item>
const Item* findOnBranch(const std::map<std::string, Item>& items, const std::string& name) {
    // With the branch "winter", "logo" is looked for as "logo@winter" first and then as plain
    // "logo".
    const Item* variant =
        registry().branch.empty() ? nullptr : findItem(items, name + '@' + registry().branch);
    return variant ? variant : findItem(items, name);
}

const std::string* findTranslation(const std::string& package, const std::string& english) {
    const auto* texts = findItem(registry().translations, package);
    return texts ? findItem(*texts, english) : nullptr;
}

}  // namespace

struct Package::Item {
    /// Null when there is no such package.
    std::shared_ptr<const Package> package;
    std::string name;
};

// Adding and removing.

bool Package::add(const std::string& path, std::string* error) {
    // "ui/Shop" gives the name "Shop" and the folder "ui/"; the folder keeps its slash, since file
    // names are appended to it directly.
    const std::string name = getNameIn(path), folder = path.substr(0, path.size() - name.size());
    // Packages are known by name alone, so adding one of the same name from another folder opens
    // no file and only raises the count.
    if (!isAdded(name)) {
        std::string why;
        const auto package = load(folder, name, why);
        if (!package) {
            if (error) *error = why;
            if (!error) std::fprintf(stderr, "Cannot load UI package %s: %s\n", path.c_str(), why.c_str());
            return false;
        }
        // Registered only once it has loaded completely, so a failure leaves no entry behind. The
        // packages it uses are already registered by then.
        registry().added[name].package = package;
        if (std::ranges::count(registry().folders, folder) == 0) registry().folders.push_back(folder);
    }
    ++registry().added[name].count;
    return true;
}

// Unknown names are ignored. Objects built from the package share its ownership, so it may outlive
// its entry; adding the name again then loads a second copy.
void Package::remove(const std::string& nameOrPath) {
    auto& added = registry().added;
    const auto entry = added.find(getNameIn(nameOrPath));
    if (entry == added.end() || --entry->second.count > 0) return;
    // Destroyed only after the erasure, since its destructor removes further packages.
    const auto package = std::move(entry->second.package);
    added.erase(entry);
}

bool Package::isAdded(const std::string& name) {
    return registry().added.contains(name);
}

Package::~Package() {
    // Gives back one count for each successful use. This also runs when loading fails halfway, as
    // load then drops the unfinished package.
    for (const std::string& name : _added) remove(name);
}

std::shared_ptr<Package> Package::load(const std::string& folder, const std::string& name,
                                       std::string& error) {
    auto& loading = registry().loading;
    const auto& files = engine::FileUtils::shared();
    const std::string file = getDescriptionFile(folder, name);
    // The tests run in order, and the path is checked before the disk is asked about anything.
    // `error` must come in empty, since any text in it counts as a failure below.
    if (std::ranges::count(syntax::split(folder, '/'), "..") > 0) {
        error = "the path leaves its folder";
    } else if (std::ranges::count(loading, name) > 0 || loading.size() >= kLongestChainOfUses) {
        error = "packages use one another in a circle";
    } else if (files.getFileSize(file) < 0) {
        error = file + " is missing";
    } else if (files.getFileSize(file) > static_cast<int64_t>(kMaxDescriptionBytes)) {
        error = file + " is too large";
    }
    if (!error.empty()) return nullptr;

    const std::shared_ptr<Package> package(new Package);
    package->_folder = folder;
    std::string usedError;
    // Must be in place before parsing, because the parser's callback leads through use and add
    // back into load, which checks this list for circles.
    loading.push_back(name);
    package->_description = Description::parse(
        name, {{name + ".fui", files.getStringFromFile(file)}},
        [&](const std::string& used) { return package->use(used, usedError); }, error);
    loading.pop_back();
    // The callback can only hand the parser a null, so the reason from the inner package travels
    // separately and is appended here.
    if (!usedError.empty()) error += ": " + usedError;
    // Returning null releases the unfinished package and, through its destructor, whatever it had
    // added.
    return package->_description && package->loadAtlases(error) ? package : nullptr;
}

std::shared_ptr<const Description> Package::use(const std::string& name, std::string& error) {
    const auto holdsIt = [&](const std::string& folder) {
        return engine::FileUtils::shared().isFileExist(getDescriptionFile(folder, name));
    };
    const auto other = std::ranges::find_if(registry().folders, holdsIt);
    // The package's own folder wins, then the first known folder that has the file. If none has
    // it, its own folder is taken again, so that the error names the place where the file was
    // expected.
    const std::string folder = holdsIt(_folder) || other == registry().folders.end() ? _folder : *other;
    if (!add(folder + name, &error)) return nullptr;

    const auto used = registry().added[name].package;
    // Recorded only after add has succeeded, to keep the counts even: the destructor removes one
    // for each name here.
    _added.push_back(name);
    _uses.push_back(used);
    // The used package is fully loaded, so its own list is complete. Copying it here makes
    // indirect uses reachable in one flat search, without walking from package to package.
    for (const auto& further : used->_uses) {
        if (std::ranges::count(_uses, further) == 0) _uses.push_back(further);
    }
    return used->_description;
}

bool Package::loadAtlases(std::string& error) {
    for (const AtlasData& atlas : _description->atlases) {
        // The number is that of the textures loaded so far: "Shop_atlas0.png", then
        // "Shop_atlas1.png". Textures thus stand in the order of the description, and an image's
        // atlas number fits both lists.
        const std::string file = _description->name + "_atlas" + std::to_string(_atlases.size()) + ".png";
        const auto texture = engine::Texture::load(_folder + file);
        // The places of images are given in the atlas's pixels, so a picture of another size would
        // yield wrong cuttings.
        if (!texture || texture->width() != atlas.width || texture->height() != atlas.height) {
            error = file + (texture ? " is not of its stated size" : " is missing or corrupt");
            return false;
        }
        _atlases.push_back(texture);
    }
    return true;
}

// Items.

std::string Package::makeAddress(const std::string& package, const std::string& item) {
    return std::string(kAddressPrefix) + package + '/' + item;
}

Package::Item Package::locate(std::string_view address, const std::shared_ptr<const Package>& from) {
    if (!address.starts_with(kAddressPrefix)) return {};
    address.remove_prefix(kAddressPrefix.size());
    const size_t slash = address.find('/');
    if (slash == address.npos) return {};
    const std::string package(address.substr(0, slash)), name(address.substr(slash + 1));

    // The asking package and its uses come before the registry, so objects still find their items
    // after the package has been removed from there or replaced by another of the same name.
    if (from && from->_description->name == package) return {from, name};
    for (size_t i = 0; from && i < from->_uses.size(); ++i) {
        if (from->_uses[i]->_description->name == package) return {from->_uses[i], name};
    }
    const auto* entry = findItem(registry().added, package);
    // The name is filled in even if the package is null, so callers test the package before they
    // search it.
    return {entry ? entry->package : nullptr, name};
}

Object* Package::createObject(const std::string& package, const std::string& component) {
    const auto* entry = findItem(registry().added, package);
    const Element* element =
        entry ? findOnBranch(entry->package->_description->components, component) : nullptr;
    return element ? Builder(entry->package).build(*element) : nullptr;
}

Object* Package::createObject(const std::string& address) {
    return build(address, nullptr);
}

Object* Package::build(const std::string& address, const std::shared_ptr<const Package>& from) {
    const auto [package, name] = locate(address, from);
    const Element* element = package ? findItem(package->_description->components, name) : nullptr;
    return element ? Builder(package).build(*element) : nullptr;
}

std::optional<Picture> Package::findPicture(const std::string& address,
                                            const std::shared_ptr<const Package>& from) {
    const auto [package, name] = locate(address, from);
    const ImageData* image = package ? findOnBranch(package->_description->images, name) : nullptr;
    if (!image) return {};
    // One index picks both the texture and the density; loadAtlases has made sure that each
    // described atlas has its texture.
    return Picture{package->_atlases[image->atlas],
                   {image->x, image->y, image->width, image->height},
                   package->_description->atlases[image->atlas].density,
                   image->slice};
}

std::optional<engine::Color> Package::findColor(const std::string& address) {
    const auto [package, name] = locate(address, nullptr);
    const Value* value = package ? findItem(package->_description->colors, name) : nullptr;
    if (!value) return {};
    engine::Color color;
    // The same conversion that writes a described value into an object's member, here into a local
    // colour.
    Field field(*value);
    field(color);
    return color;
}

std::optional<SoundItem> Package::findSound(const std::string& address) {
    const auto [package, name] = locate(address, nullptr);
    const std::string* file = package ? findItem(package->_description->sounds, name) : nullptr;
    if (!file) return {};
    return SoundItem{name, package->_folder + *file};
}

void Package::setExtension(const std::string& address, ComponentFactory factory) {
    auto& components = Extensions::shared().components;
    // Erased first, so an empty factory just takes the extension away. An empty address registers
    // nothing.
    components.erase(address);
    if (factory && !address.empty()) components[address] = std::move(factory);
}

void Package::setLoaderExtension(LoaderFactory factory) {
    Extensions::shared().loader = std::move(factory);
}

void Package::setBranch(const std::string& branch) {
    registry().branch = branch;
}

// Translations.

bool Package::loadTranslations(std::string_view xml) {
    pugi::xml_document document;
    // Checked before the old texts are cleared, so input that cannot be read leaves the present
    // translations in force. A successful load replaces them all and does not merge.
    if (!document.load_buffer(xml.data(), xml.size()) || !document.child("translations")) return false;
    registry().translations.clear();
    for (const auto package : document.child("translations").children("package")) {
        auto& texts = registry().translations[package.attribute("name").value()];
        for (const auto text : package.children("t")) {
            // Both sides are unescaped, so the keys hold the plain characters. If an English text
            // occurs twice in a package, the later translation stays.
            texts[syntax::unescape(text.attribute("en").value())] = syntax::unescape(text.child_value());
        }
    }
    return true;
}

Value Package::localize(Property property, const Value& value) const {
    if (syntax::attributeOf(property).type != syntax::Type::Text) return value;
    const std::string* translated = findTranslation(_description->name, value.text);
    // The package's own translation goes first, then those of its uses in order, up to the first
    // hit.
    for (auto used = _uses.begin(); !translated && used != _uses.end(); ++used) {
        translated = findTranslation((*used)->_description->name, value.text);
    }
    // The search above uses the whole text, mark included, so one English word can have a
    // translation for each context. Without one, "Open##door" shows as "Open"; a text without the
    // mark is kept whole, as find then gives npos.
    return {{}, translated ? *translated : value.text.substr(0, value.text.find(kContextMark))};
}

}  // namespace ui
