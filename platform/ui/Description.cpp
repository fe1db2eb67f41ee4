/*
 * Turns the XML sources of a package into a Description, or into one error message with a file and
 * a line. Parser loads the sources, notes their items by tag and name, and then reads them; a
 * colour, style or component that another item needs is read on the spot and kept for later uses.
 * References lead to this package first and then to the packages it uses. Bytes, weight, nesting
 * and search steps are counted along the way, and passing a limit ends the parse.
 */
#include "ui/Description.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <pugixml.hpp>

#include "ui/Syntax.h"

namespace ui {
namespace {

using namespace syntax;
using Xml = pugi::xml_node;
using Names = std::initializer_list<std::string_view>;

constexpr size_t kMaxValueBytes = 4096;
// An element's weight takes in its controllers, conditions, overrides and steps, and the whole
// weight of what it contains or builds on, so components that repeat others at several levels
// reach this limit quickly.
constexpr int kMaxWeight = 20000;
/// Laying siblings out against one another takes quadratic time and linear stack.
constexpr size_t kMaxChildren = 1000;
// A condition holds its pages as bits of a uint64_t, so a higher limit would shift past the end of
// the mask. The message in readController repeats the number.
constexpr int kMaxPages = 64;
constexpr int kMaxAtlases = 16;
constexpr float kMaxAtlasSide = 8192;
/// Searches for targets can be made quadratic on purpose; a real package needs a few thousand steps.
constexpr long kMaxSearchSteps = 20'000'000;

// A word's index is cast to Kind, so the order has to match the enum. applyDefaults goes the other
// way, from kind to word.
constexpr std::string_view kKinds = "group button slider progress list loader image rect ellipse text input";
// These indices are cast to Kind as well, so the words have to stay the first ones of kKinds, in
// the same order.
constexpr std::string_view kComponentTypes = "group button slider progress";
// The index of a word is cast to Ease in readTweenSteps, so the order has to match that enum.
constexpr std::string_view kEases =
    "linear quadIn quadOut quadInOut cubicIn cubicOut cubicInOut sineIn sineOut sineInOut "
    "backIn backOut backInOut elasticOut bounceOut";

/// Unwinds the parser to Description::parse, and no further.
struct Failure {
    std::string message;
};

std::string quoted(std::string_view text) {
    constexpr size_t kLongest = 80;
    return '"' + std::string(text.substr(0, kLongest)) + '"';
}

bool is(Xml xml, std::string_view tag) {
    return xml.name() == tag;
}

// Relies on the enum's order: the kinds before Loader, from group to list, may have children and
// controllers.
bool isContainer(Kind kind) {
    return kind < Kind::Loader;
}

bool has(const Settings& settings, Property property) {
    return std::ranges::find(settings, property, &Setting::property) != settings.end();
}

// Keeps the settings sorted by property with one entry for each, which the binary search needs. A
// later value replaces an earlier one: putting a width of 20 over a width of 10 leaves one entry,
// 20.
void put(Settings& settings, const Setting& setting) {
    const auto place = std::ranges::lower_bound(settings, setting.property, {}, &Setting::property);
    if (place != settings.end() && place->property == setting.property) {
        place->value = setting.value;
    } else {
        settings.insert(place, setting);
    }
}

/// Finds a controller or a transition in an element or in the components that it builds on.
template <class Data>
const Data* findNamed(const Element& element, std::vector<Data> Element::*list, std::string_view name) {
    // The element's own list comes first and then those of its bases, the nearest first. The
    // result points into a vector, so it holds only until that list grows.
    for (const Element* layer = &element; layer; layer = layer->base) {
        const auto found = std::ranges::find(layer->*list, name, &Data::name);
        if (found != (layer->*list).end()) return &*found;
    }
    return nullptr;
}

/// An element being read, with the ones around it up to its component.
struct Scope {
    Element& element;
    // Null for the component itself. A search for controllers ends there, and impliesController
    // takes it as the sign of a component's root.
    const Scope* outer = nullptr;
};

/// Where the controllers of a condition are looked for.
enum class Lookup { OwnFirst, OwnLast, OuterOnly };

// An item that exists, whether or not it has been read yet. Its address names the package, so it
// does not depend on which package looks it up.
struct Reference {
    const Description* package = nullptr;
    std::string name;

    std::string address() const { return std::string(kAddressPrefix) + package->name + '/' + name; }
};

class Parser {
public:
    Parser(Description& description, const Description::Resolver& resolver)
        : _description(description), _resolver(resolver) {}

    void parse(const std::vector<Description::Source>& sources) {
        // The sources are all loaded and their items declared before the items below are read, so
        // an item can refer to one that stands later or in another source.
        for (const auto& source : sources) load(source);
        for (const Document& document : _documents) declareItems(document.xml.document_element());
        // Regions come before slices, because readSlice fills in an image that readRegion has
        // already stored.
        for (const auto& [name, xml] : _declared["region"]) readRegion(name, xml);
        for (const auto& [name, xml] : _declared["slice"]) readSlice(name, xml);
        for (const auto& [name, xml] : _declared["sound"]) readSound(name, xml);
        // The results are dropped: from here on the loops reach the items that nothing else has
        // asked for, and item returns at once for those already read.
        for (const auto& [name, xml] : _declared["color"]) color({&_description, name});
        for (const auto& [name, xml] : _declared["style"]) style({&_description, name});
        for (const auto& [name, xml] : _declared["component"]) component({&_description, name});
    }

private:
    struct Document {
        const Description::Source* source;
        pugi::xml_document xml;
    };

    /// Bounds the parser's own recursion.
    class Nested {
    public:
        Nested(Parser& parser, Xml xml) : _level(parser._nesting) {
            // A component takes up two levels, one in item and one in readElement, and a nested
            // element one. The stricter limit on the depth of elements is kept by contain.
            if (++_level > 2 * kMaxNesting) parser.fail(xml, "nested too deeply");
        }
        ~Nested() { --_level; }

    private:
        int& _level;
    };

    // Errors.

    [[noreturn]] static void failAt(const Description::Source& source, ptrdiff_t offset,
                                    const std::string& why) {
        const auto end = source.text.begin() + std::clamp<ptrdiff_t>(offset, 0, std::ssize(source.text));
        const auto line = std::count(source.text.begin(), end, '\n') + 1;
        throw Failure{source.fileName + ':' + std::to_string(line) + ": " + why};
    }

    [[noreturn]] void fail(Xml xml, const std::string& why) const {
        // The document is found by its root and not tested for absence, so the node must come from
        // one of the loaded documents.
        const auto document =
            std::ranges::find_if(_documents, [&](auto& each) { return each.xml == xml.root(); });
        failAt(*document->source, xml.offset_debug(), why);
    }

    template <class T>
    T need(Xml xml, std::optional<T> value, std::string_view attribute, std::string_view text) const {
        if (!value) fail(xml, "bad value " + quoted(text) + " for " + std::string(attribute));
        return *value;
    }

    void allowOnly(Xml xml, Names names) const {
        for (const auto attribute : xml.attributes()) {
            if (std::ranges::count(names, attribute.name()) == 0) failOnAttribute(xml, attribute.name());
        }
        forbidChildren(xml);
    }

    void forbidChildren(Xml xml) const {
        // By default pugixml drops comments and text that is only white space, so a first child
        // here is an element or real text.
        if (xml.first_child()) failOnElement(xml.first_child());
    }

    [[noreturn]] void failOnAttribute(Xml xml, std::string_view name) const {
        fail(xml, '<' + std::string(xml.name()) + "> takes no attribute " + quoted(name) + " here");
    }

    [[noreturn]] void failOnElement(Xml xml) const {
        fail(xml, xml.type() == pugi::node_element ? "unexpected element " + quoted(xml.name())
                                                   : "unexpected text " + quoted(xml.value()));
    }

    // Plain attributes.

    std::string nameOf(Xml xml, const char* attribute = "name") const {
        const std::string name = xml.attribute(attribute).value();
        if (!isName(name)) fail(xml, "bad " + std::string(attribute) + ' ' + quoted(name));
        return name;
    }

    Value numbersOf(Xml xml, const char* attribute, size_t count, const char* fallback = "") const {
        // The fallback stands in for a missing attribute alone; one that is present but empty is
        // parsed as it is.
        const std::string_view text = xml.attribute(attribute).as_string(fallback);
        const Value value = need(xml, parseNumbers(text, count), attribute, text);
        if (std::ranges::min(value.numbers) < 0) fail(xml, std::string(attribute) + " must not be negative");
        return value;
    }

    float secondsOf(Xml xml, const char* attribute) const {
        return numbersOf(xml, attribute, 1, "0").numbers[0];
    }

    int choiceOf(Xml xml, const char* attribute, std::string_view choices, const char* fallback) const {
        const std::string_view text = xml.attribute(attribute).as_string(fallback);
        // Gives the index of the word in the choices, which callers cast to an enum or take as a
        // truth value.
        return need(xml, parseChoice(text, choices), attribute, text);
    }

    // The package and its items.

    void load(const Description::Source& source) {
        // Added up over the sources and tested before the XML parser gets the text, so splitting a
        // package into more sources does not raise the limit.
        _bytes += source.text.size();
        if (_bytes > kMaxDescriptionBytes) failAt(source, 0, "the description is too large");
        // Listed before its nodes are checked, because fail looks among the documents for the one
        // that a node belongs to.
        Document& document = _documents.emplace_back(&source);
        const auto result = document.xml.load_buffer(source.text.data(), source.text.size(),
                                                     pugi::parse_default, pugi::encoding_utf8);
        if (!result) failAt(source, result.offset, result.description());

        const Xml root = document.xml.document_element();
        if (!is(root, "package") || root.next_sibling()) fail(root, "expected one <package>");
        for (const auto name : words(root.attribute("uses").value())) use(root, std::string(name));
    }

    void use(Xml xml, const std::string& name) {
        // Covers the package's own name too, so a package that lists itself, or another one twice,
        // adds nothing.
        if (findPackage(name)) return;
        const auto used = isName(name) && _resolver ? _resolver(name) : nullptr;
        if (!used) fail(xml, "cannot use package " + quoted(name));
        _description.uses.push_back(used);
        // The uses of a used package are added behind it, without repeats. The order counts: an
        // address without a package goes to the first one in the list that has the item.
        for (const auto& further : used->uses) {
            if (!findPackage(further->name)) _description.uses.push_back(further);
        }
    }

    const Description* findPackage(std::string_view name) const {
        if (name == _description.name) return &_description;
        const auto found = std::ranges::find(_description.uses, name, &Description::name);
        return found == _description.uses.end() ? nullptr : found->get();
    }

    void declareItems(Xml root) {
        for (const Xml xml : root.children()) {
            // Regions refer to an atlas by its index, counted from 0 in the order read over the
            // sources, so atlases are stored at once and not under a name.
            if (is(xml, "atlas")) {
                readAtlas(xml);
                continue;
            }
            if (!parseChoice(xml.name(), "component color style region slice sound")) failOnElement(xml);
            // A slice goes under the name of its image, so an image takes one slice. Names have to
            // be unique within a tag, across the sources; a colour and a style may share one.
            const std::string name = nameOf(xml, is(xml, "slice") ? "image" : "name");
            if (!_declared[xml.name()].emplace(name, xml).second) {
                fail(xml, "a second " + std::string(xml.name()) + " named " + quoted(name));
            }
        }
    }

    void readAtlas(Xml xml) {
        allowOnly(xml, {"size", "density"});
        const auto size = numbersOf(xml, "size", 2).numbers;
        const float density = numbersOf(xml, "density", 1, "1").numbers[0];
        if (std::max(size[0], size[1]) > kMaxAtlasSide) fail(xml, "the atlas is too large");
        if (density < 0.1f) fail(xml, "the density is too low");
        if (_description.atlases.size() == kMaxAtlases) fail(xml, "too many atlases");
        _description.atlases.push_back({static_cast<int>(size[0]), static_cast<int>(size[1]), density});
    }

    void readRegion(const std::string& name, Xml xml) {
        allowOnly(xml, {"name", "atlas", "rect"});
        const auto index = static_cast<size_t>(numbersOf(xml, "atlas", 1, "0").numbers[0]);
        if (index >= _description.atlases.size()) fail(xml, "no such atlas");
        const AtlasData& atlas = _description.atlases[index];
        const auto [x, y, width, height] = numbersOf(xml, "rect", 4).numbers;
        // A region may touch the edge but not cross it: in an atlas 256 wide, x 192 with width 64
        // fits, while x 200 with width 64 ends at 264 and fails.
        if (width < 1 || height < 1 || x + width > atlas.width || y + height > atlas.height) {
            fail(xml, "the region does not lie inside its atlas");
        }
        _description.images[name] = {static_cast<int>(index), x, y, width, height, {}};
    }

    void readSlice(const std::string& name, Xml xml) {
        allowOnly(xml, {"image", "insets"});
        const auto found = _description.images.find(name);
        // Looks among this package's own images, so a slice cannot be given to an image of a used
        // package.
        if (found == _description.images.end()) fail(xml, "no image " + quoted(name));
        ImageData& image = found->second;
        const float density = _description.atlases[image.atlas].density;
        const auto [left, top, right, bottom] = numbersOf(xml, "insets", 4).numbers;
        // Insets are scaled by the atlas's density for the comparison, but stored as written. At
        // density 2, insets of 5 and 5 just fit a width of 20; 6 and 6 make 24 and fail.
        if ((left + right) * density > image.width || (top + bottom) * density > image.height) {
            fail(xml, "the insets are larger than the image");
        }
        image.slice = {left, top, right, bottom};
    }

    void readSound(const std::string& name, Xml xml) {
        allowOnly(xml, {"name", "file"});
        const std::string file = xml.attribute("file").value();
        if (!isPlainFileName(file)) fail(xml, quoted(file) + " is not a file of the package's folder");
        _description.sounds[name] = file;
    }

    // References. Items of this package are read when first needed, so their order does not matter.

    template <class Item>
    std::optional<Reference> find(std::string_view text, std::map<std::string, Item> Description::*items,
                                  const char* tag) {
        if (text.starts_with(kAddressPrefix)) text.remove_prefix(kAddressPrefix.size());
        const size_t slash = text.find('/');
        // Without a slash, npos + 1 wraps round to 0, and the name is the whole text.
        const std::string name(text.substr(slash + 1));
        const auto holds = [&](const Description* package) {
            if (slash != text.npos && package->name != text.substr(0, slash)) return false;
            // Items of this package may not have been read yet, so they are looked for among the
            // declared ones; a used package is looked up in its own maps.
            return package == &_description ? _declared[tag].contains(name)
                                            : (package->*items).contains(name);
        };
        // This package hides an item of the same name in a used one, unless the address names the
        // package.
        if (holds(&_description)) return Reference{&_description, name};
        for (const auto& used : _description.uses) {
            if (holds(used.get())) return Reference{used.get(), name};
        }
        return {};
    }

    template <class Item>
    Reference require(Xml xml, std::string_view text, std::map<std::string, Item> Description::*items,
                      const char* tag) {
        const auto reference = find(text, items, tag);
        if (!reference) fail(xml, "no " + std::string(tag) + ' ' + quoted(text));
        return *reference;
    }

    template <class Item, class Read>
    const Item& item(const Reference& reference, std::map<std::string, Item> Description::*items,
                     const char* tag, Read read) {
        const auto known = (reference.package->*items).find(reference.name);
        // An item of a used package ends here, since find saw it in the map. What follows reads
        // items of this package.
        if (known != (reference.package->*items).end()) return known->second;

        const Xml xml = _declared[tag][reference.name];
        // Finished items have returned above, so one that has begun and still lacks an entry is
        // being read further up the stack. If colour a is written as b and b as a, reading a asks
        // for b, which asks for a again and fails here.
        if (!_begun.insert(xml).second) fail(xml, tag + (' ' + quoted(reference.name)) + " contains itself");
        const Nested nested(*this, xml);
        // Stored when complete. A map leaves its entries in place as it grows, so the references
        // given out and the base pointers of elements stay valid.
        return (_description.*items).emplace(reference.name, read(xml)).first->second;
    }

    const Value& color(const Reference& reference) {
        return item(reference, &Description::colors, "color", [&](Xml xml) {
            allowOnly(xml, {"name", "value"});
            return readColor(xml, xml.attribute("value").value());
        });
    }

    const Settings& style(const Reference& reference) {
        return item(reference, &Description::styles, "style", [&](Xml xml) {
            forbidChildren(xml);
            // Without a target no attribute is refused for its kind; applyStyle sorts that out for
            // the element that takes the style. Without an owner no component can be named.
            return readSettings(xml, nullptr, nullptr, {"name"});
        });
    }

    const Element& component(const Reference& reference) {
        return item(reference, &Description::components, "component", [&](Xml xml) {
            Element element;
            element.address = reference.address();
            element.kind = static_cast<Kind>(choiceOf(xml, "type", kComponentTypes, "group"));
            // The base comes first, because it decides the kind and supplies the settings that
            // readElement writes over.
            if (xml.attribute("extends")) buildOn(xml, element, "extends");
            readElement(xml, {element}, {"name", "type", "extends"});
            return element;
        });
    }

    // Values.

    Value readColor(Xml xml, std::string_view text) {
        const size_t at = text.find('@');
        const std::string_view name = text.substr(0, at);
        const auto literal = parseLiteralColor(name);
        Value value = literal ? *literal : color(require(xml, name, &Description::colors, "color"));
        if (at != text.npos)
            value.numbers[3] *= need(xml, parseNumber(text.substr(at + 1)), "a colour", text);
        return value;
    }

    std::string readText(Xml xml, std::string_view source) {
        std::string text = unescape(source);
        const bool hasLetter = std::ranges::any_of(text, [](unsigned char c) { return std::isalpha(c); });
        // Collected in its unescaped form, the same that the setting holds. Text without a letter,
        // such as 12:30, is left out, and so is text whose translate is false.
        if (hasLetter && choiceOf(xml, "translate", "false true", "true")) _description.texts.insert(text);
        return text;
    }

    std::string readPicture(Xml xml, std::string_view text, bool takesComponents, Element* owner) {
        if (text.empty()) return {};
        if (text.starts_with(kIconPrefix)) {
            const std::string_view glyph = text.substr(kIconPrefix.size());
            if (!isName(glyph)) fail(xml, "bad icon " + quoted(text));
            _description.icons.emplace(glyph);
            // An icon is kept as written and its glyph noted in the description; it is not looked
            // up as an item.
            return std::string(text);
        }
        // An image wins over a component of the same name.
        if (const auto image = find(text, &Description::images, "region")) return image->address();
        if (!takesComponents || !find(text, &Description::components, "component")) {
            fail(xml, "no image " + quoted(text));
        }
        return readContainedComponent(xml, text, owner);
    }

    std::string readContainedComponent(Xml xml, std::string_view text, Element* owner) {
        if (!owner) fail(xml, "a style cannot name a component");
        const Element& contained = component(require(xml, text, &Description::components, "component"));
        // The owner pays for the contained component, and not the target, which may be a child
        // that an override or a step reaches.
        contain(xml, *owner, contained);
        return contained.address;
    }

    // Takes words of the form controller:page and checks both parts against the target and its
    // bases. A style has no target, so a value with words in it fails there.
    void checkPages(Xml xml, std::string_view text, const Element* target) {
        for (const auto word : words(text)) {
            const auto pieces = split(word, ':');
            const auto* controller = target ? findNamed(*target, &Element::controllers, pieces[0]) : nullptr;
            if (!controller) fail(xml, "no controller " + quoted(pieces[0]));
            if (pieces.size() != 2 || !findPage(controller->pages, pieces[1]))
                fail(xml, "no page " + quoted(word));
        }
    }

    /// `target` is what the value is for, and `owner` the element that comes to contain a component named in
    /// it.
    Value readValue(Xml xml, const Attribute& attribute, std::string_view text, const Element* target,
                    Element* owner) {
        const auto checked = [&](auto value) { return need(xml, value, attribute.name, text); };
        switch (attribute.type) {
            case Type::Number: return checked(parseNumbers(text, 1));
            case Type::Insets: return checked(parseNumbers(text, 4));
            case Type::Position: return checked(parseLength(text, true));
            case Type::Extent: return checked(parseLength(text, false));
            case Type::Color: return readColor(xml, text);
            case Type::Choice:
                return {{static_cast<float>(checked(parseChoice(text, attribute.choices)))}, {}};
            case Type::Text: return {{}, readText(xml, text)};
            case Type::Component: return {{}, readContainedComponent(xml, text, owner)};
            case Type::Picture:
                return {{}, readPicture(xml, text, target && target->kind != Kind::Image, owner)};
            case Type::Sound:
                // An empty value needs no item and stays empty.
                return {{}, text.empty() ? "" : require(xml, text, &Description::sounds, "sound").address()};
            case Type::Font:
                if (!isName(text)) fail(xml, "bad font " + quoted(text));
                _description.fonts.emplace(text);
                break;
            case Type::Pages: checkPages(xml, text, target); break;
            case Type::Raw: break;
        }
        return {{}, std::string(text)};
    }

    /// One setting for a plain attribute, two for a pair.
    Settings readAttribute(Xml xml, std::string_view name, std::string_view text, const Element* target,
                           Element* owner) {
        const auto attributes = findAttributes(name);
        // The first attribute of a pair speaks for both when the kind is checked.
        if (attributes.empty() || (target && !attributes[0]->suits(target->kind))) failOnAttribute(xml, name);
        if (text.size() > kMaxValueBytes) fail(xml, "the value of " + std::string(name) + " is too long");
        // Only a pair is split at the comma, so a text or a set of insets keeps its commas.
        const auto halves = attributes.size() == 2 ? split(text, ',') : std::vector{text};
        if (halves.size() > 2) fail(xml, std::string(name) + " takes one value or two");

        Settings settings;
        for (const Attribute* attribute : attributes) {
            // One value serves both halves of a pair: 10 gives 10 and 10, while 10,20 gives 10 and
            // 20.
            const std::string_view half = settings.empty() ? halves.front() : halves.back();
            settings.push_back({attribute->property, readValue(xml, *attribute, half, target, owner)});
        }
        return settings;
    }

    void applyStyle(Settings& settings, const Reference& reference, const Element* target) {
        for (const Setting& setting : style(reference)) {
            // Settings that do not suit the target's kind are passed over and not refused, so one
            // style can serve several kinds. A style that takes in another has no target and gets
            // the whole of it.
            if (!target || attributeOf(setting.property).suits(target->kind)) put(settings, setting);
        }
    }

    /// Every attribute but the `structural` ones, over the styles named. A style itself has no target.
    Settings readSettings(Xml xml, const Element* target, Element* owner, Names structural) {
        Settings settings;
        // Styles go in first, in the order named, so a later style wins over an earlier one and
        // the attributes below win over both.
        for (const auto name : words(xml.attribute("style").value())) {
            applyStyle(settings, require(xml, name, &Description::styles, "style"), target);
        }
        for (const auto attribute : xml.attributes()) {
            const std::string_view name = attribute.name();
            // The caller reads the structural attributes and readText reads translate, so none of
            // them is a setting.
            if (name == "style" || name == "translate" || std::ranges::count(structural, name)) continue;
            for (const auto& each : readAttribute(xml, name, attribute.value(), target, owner))
                put(settings, each);
        }
        return settings;
    }

    // Elements.

    void addWeight(Xml xml, Element& element, size_t weight) const {
        // Tested before adding, so the weight stays at or below kMaxWeight and the cast to int
        // loses nothing.
        if (element.weight + weight > kMaxWeight) fail(xml, "the component makes too many objects");
        element.weight += static_cast<int>(weight);
    }

    // The inner element has to be complete, since its weight and depth are taken as they are now.
    // Depth follows the deepest part: inner depths of 1 and 4 put the outer one at 5 or more.
    void contain(Xml xml, Element& outer, const Element& inner) const {
        addWeight(xml, outer, inner.weight);
        outer.depth = std::max(outer.depth, inner.depth + 1);
        if (outer.depth > kMaxNesting) fail(xml, "nested too deeply");
    }

    void buildOn(Xml xml, Element& element, const char* attribute) {
        const Element& base =
            component(require(xml, xml.attribute(attribute).value(), &Description::components, "component"));
        // The kind read so far may be just the fallback, so it is compared only if a type was
        // written.
        if (xml.attribute("type") && element.kind != base.kind) fail(xml, "the type differs from the base's");
        element.base = &base;
        element.kind = base.kind;
        // Settings are copied so that put can write over them. Children, controllers and
        // transitions stay with the base and are reached through its pointer.
        element.settings = base.settings;
        contain(xml, element, base);
    }

    void applyDefaults(Element& element) {
        if (element.kind != Kind::Image && element.kind != Kind::Text) {
            const Value whole{{0, 1}, {}};
            // Assigned without put, so the two have to stand in the enum's order for the later
            // binary searches.
            element.settings = {{Property::Width, whole}, {Property::Height, whole}};
        }
        const std::string_view tag = words(kKinds)[static_cast<size_t>(element.kind)];
        // A style named after the tag, such as button, applies to elements of that kind without
        // being asked for; one in this package goes before one in a used package.
        if (const auto found = find(tag, &Description::styles, "style")) {
            applyStyle(element.settings, *found, &element);
        }
    }

    // The order matters. Controllers come first, since attributes and the conditions of children
    // name them. Children come before overrides and transitions, whose targets are looked for
    // among them. The transitions are all read before their play steps are checked, as a step may
    // start a later one.
    void readElement(Xml xml, const Scope& scope, Names structural) {
        const Nested nested(*this, xml);
        Element& element = scope.element;
        element.package = &_description;
        if (isContainer(element.kind)) {
            for (const Xml child : xml.children("controller")) readController(child, element);
        }
        // A base has had its defaults already; applying them again would undo what it set.
        if (!element.base) applyDefaults(element);
        for (const auto& setting : readSettings(xml, &element, &element, structural))
            put(element.settings, setting);
        if (element.kind == Kind::List) applyListDefaults(element.settings);

        for (const Xml child : xml.children()) {
            if (is(child, "when")) continue;
            // An element that is no container takes rules and nothing else, so the loops for
            // overrides and transitions below find nothing in it.
            if (!isContainer(element.kind)) failOnElement(child);
            if (!parseChoice(child.name(), "controller set transition")) readChild(child, scope);
        }
        for (const Xml child : xml.children("set")) readOverride(child, element);
        for (const Xml child : xml.children("transition")) readTransition(child, scope);
        for (const Xml child : xml.children("transition")) checkPlayedTransitions(child, element);
        for (const Xml child : xml.children("when")) readRule(child, scope);
    }

    static void applyListDefaults(Settings& settings) {
        const auto choice = [](auto value) { return Value{{static_cast<float>(value)}, {}}; };
        if (!has(settings, Property::Layout)) put(settings, {Property::Layout, choice(Layout::Column)});
        if (has(settings, Property::Scroll)) return;
        // Found without a test, because a layout has been put in above if there was none. A list
        // laid out as a row scrolls sideways, and with another layout up and down.
        const Value layout = std::ranges::find(settings, Property::Layout, &Setting::property)->value;
        put(settings,
            {Property::Scroll, choice(layout == choice(Layout::Row) ? Axes::Horizontal : Axes::Vertical)});
    }

    void readChild(Xml xml, const Scope& outer) {
        Element child;
        const Scope scope{child, &outer};
        if (is(xml, "use")) {
            buildOn(xml, child, "src");
            readElement(xml, scope, {"name", "in", "show", "selects", "src"});
        } else {
            const auto kind = parseChoice(xml.name(), kKinds);
            if (!kind) failOnElement(xml);
            child.kind = static_cast<Kind>(*kind);
            readElement(xml, scope, {"name", "in", "show", "selects"});
        }
        // The child is not in its parent's list yet, so the searches for its name and frame see
        // earlier siblings alone.
        readPlace(xml, child, outer.element);
        // The child's own controllers are passed over: whether it shows depends on those around
        // it.
        child.shownWhen = readCondition(xml, xml.attribute("show").value(), scope, Lookup::OuterOnly);
        if (xml.attribute("selects")) readSelects(xml, scope);
        // Comes after the conditions above, which have added their weight to the child.
        contain(xml, outer.element, child);
        outer.element.children.push_back(std::move(child));
    }

    void readPlace(Xml xml, Element& child, const Element& parent) {
        size_t siblings = 0;
        // The children of the bases count too, because an extension adds to them.
        for (const Element* layer = &parent; layer; layer = layer->base) siblings += layer->children.size();
        if (siblings >= kMaxChildren) fail(xml, "too many children");
        if (xml.attribute("name")) {
            child.name = nameOf(xml);
            if (parent.kind == Kind::List) fail(xml, "rows of a list go by index and take no name");
            if (findDirectChild(xml, parent, child.name))
                fail(xml, "a second child named " + quoted(child.name));
        }
        if (xml.attribute("in")) {
            child.frame = nameOf(xml, "in");
            // A frame must be an earlier sibling, so frames cannot form a circle.
            if (!findDirectChild(xml, parent, child.frame))
                fail(xml, "no earlier sibling " + quoted(child.frame));
        }
    }

    void readSelects(Xml xml, const Scope& scope) {
        if (scope.element.kind != Kind::Button) failOnAttribute(xml, "selects");
        const Condition condition =
            readCondition(xml, xml.attribute("selects").value(), scope, Lookup::OuterOnly);
        // Needs one word with one bit: tab:2 passes and tab:1,2 does not. A negated word such as
        // !tab:0 sets 63 bits and fails, even if the controller has just two pages.
        if (condition.size() != 1 || !std::has_single_bit(condition[0].pages))
            fail(xml, "selects takes one page");
        scope.element.selects = condition[0];
    }

    void readOverride(Xml xml, Element& element) {
        forbidChildren(xml);
        // The settings are checked against the target's kind, but a component named in them is
        // charged to the element that holds the override.
        const Settings settings = readSettings(xml, &targetOf(xml, element), &element, {"target"});
        addWeight(xml, element, 1);
        element.overrides.push_back({xml.attribute("target").value(), settings});
    }

    // Children by path, as Component::getChild will find them.

    void spend(Xml xml, size_t steps) {
        // The extra step makes the search of an empty list cost something too. The total runs over
        // the whole package.
        _searchSteps += static_cast<long>(steps) + 1;
        if (_searchSteps > kMaxSearchSteps) fail(xml, "the description is too complex");
    }

    const Element* findDirectChild(Xml xml, const Element& parent, std::string_view name) {
        // The search below may walk the children of the bases as well, so they are paid for in
        // advance.
        for (const Element* layer = &parent; layer; layer = layer->base) spend(xml, layer->children.size());
        return findNamed(parent, &Element::children, name);
    }

    const Element* findInUnnamed(Xml xml, const Element& parent, std::string_view name) {
        // Children of the base come before the element's own, and the search goes depth first; the
        // first hit ends it.
        const Element* found = parent.base ? findInUnnamed(xml, *parent.base, name) : nullptr;
        for (auto child = parent.children.begin(); !found && child != parent.children.end(); ++child) {
            if (child->name.empty()) found = findChild(xml, *child, name);
        }
        return found;
    }

    const Element* findChild(Xml xml, const Element& parent, std::string_view name) {
        const Element* direct = findDirectChild(xml, parent, name);
        // A direct child wins over one inside an unnamed container, even if the container stands
        // earlier.
        return direct ? direct : findInUnnamed(xml, parent, name);
    }

    const Element& targetOf(Xml xml, const Element& owner) {
        const std::string_view path = xml.attribute("target").value();
        const Element* target = &owner;
        if (path.empty()) return owner;
        // Each name is looked for inside the element found for the one before: panel.title finds
        // panel in the owner and title in panel. A piece that isName refuses counts as not found.
        for (const auto name : split(path, '.')) {
            target = isName(name) ? findChild(xml, *target, name) : nullptr;
            if (!target) fail(xml, "no child " + quoted(path));
        }
        return *target;
    }

    // Controllers.

    void readController(Xml xml, Element& element) {
        allowOnly(xml, {"name", "pages", "page"});
        ControllerData controller{nameOf(xml), {}, 0};
        // Bases count too, so an extension cannot declare a controller of its base again.
        if (findNamed(element, &Element::controllers, controller.name)) {
            fail(xml, "a second controller named " + quoted(controller.name));
        }
        const auto names = words(xml.attribute("pages").as_string("2"));
        // A single integer is a number of pages, named by their index: 3 gives 0, 1 and 2.
        // Otherwise the words are the names, so open shut gives two pages, and a lone word that is
        // no number gives one.
        const auto unnamed = names.size() == 1 ? parseInteger(names[0]) : std::nullopt;
        const ptrdiff_t count = unnamed ? *unnamed : std::ssize(names);
        if (count < 1 || count > kMaxPages) fail(xml, "a controller has 1 to 64 pages");
        for (int i = 0; i < count; ++i) controller.pages.emplace_back(unnamed ? std::to_string(i) : names[i]);

        if (const auto page = xml.attribute("page")) {
            controller.initialPage =
                need(xml, findPage(controller.pages, page.value()), "page", page.value());
        }
        spend(xml, element.controllers.size());
        addWeight(xml, element, 1);
        element.controllers.push_back(std::move(controller));
    }

    /// Whether `name` is a state that the scope's element has without declaring it.
    static bool impliesController(const Scope& scope, std::string_view name) {
        // A button has both states; a slider and a component's root have the pressed one.
        const Kind kind = scope.element.kind;
        if (name == kSelectedController) return kind == Kind::Button;
        return name == kPressedController && (kind == Kind::Button || kind == Kind::Slider || !scope.outer);
    }

    std::pair<const ControllerData*, int> findController(Xml xml, std::string_view name, const Scope& own,
                                                         Lookup lookup) {
        // For a rule in a use element these two names mean the used element's own state, although
        // other names are looked for outside first.
        if (lookup == Lookup::OwnLast && (name == kPressedController || name == kSelectedController)) {
            lookup = Lookup::OwnFirst;
        }
        int levelsUp = lookup == Lookup::OwnFirst ? 0 : 1;
        // levelsUp tells how far out the controller is: 0 is the element itself and 1 its parent.
        // OuterOnly and OwnLast start at 1.
        for (const Scope* scope = levelsUp ? own.outer : &own; scope; scope = scope->outer, ++levelsUp) {
            Element& element = scope->element;
            spend(xml, element.weight / kMaxNesting);
            if (const auto* found = findNamed(element, &Element::controllers, name)) return {found, levelsUp};
            if (impliesController(*scope, name)) {
                // Created at first mention, in the element that has the state, which may be
                // further out; later searches find it like a declared one. The pointer is good
                // until that list grows, and readCondition is done with it before it searches
                // again.
                return {
                    &element.controllers.emplace_back(ControllerData{std::string(name), {"no", "yes"}, 0}),
                    levelsUp};
            }
        }
        // OwnLast still has the element's own controllers to try, at level 0. The other two
        // lookups have nothing left.
        const auto* last =
            lookup == Lookup::OwnLast ? findNamed(own.element, &Element::controllers, name) : nullptr;
        if (!last) fail(xml, "no controller " + quoted(name));
        return {last, 0};
    }

    Condition readCondition(Xml xml, std::string_view text, const Scope& scope, Lookup lookup) {
        Condition condition;
        for (std::string_view word : words(text)) {
            const bool negated = word.starts_with('!');
            word.remove_prefix(negated);
            const size_t colon = word.find(':');
            const auto [controller, levelsUp] = findController(xml, word.substr(0, colon), scope, lookup);
            uint64_t pages = 0;
            // Without a colon the page asked for is 1, so open means open:1.
            for (const auto page : split(colon == word.npos ? "1" : word.substr(colon + 1), ',')) {
                const auto index = findPage(controller->pages, page);
                if (!index)
                    fail(xml, "controller " + quoted(controller->name) + " has no page " + quoted(page));
                // Each page sets the bit of its index: tab:0,2 gives 1 + 4 = 5. A controller has
                // at most kMaxPages pages, so the shift stays within the mask.
                pages |= uint64_t{1} << *index;
            }
            // Negation flips the whole mask; the bits above the controller's last page stand for
            // no page.
            condition.push_back({levelsUp, controller->name, negated ? ~pages : pages});
        }
        addWeight(xml, scope.element, condition.size());
        return condition;
    }

    void readRule(Xml xml, const Scope& scope) {
        forbidChildren(xml);
        Element& element = scope.element;
        // A rule inside a use element sees the controllers around it before those of the component
        // it uses; elsewhere the element's own come first.
        const Lookup lookup = is(xml.parent(), "use") ? Lookup::OwnLast : Lookup::OwnFirst;
        PageRule rule{readCondition(xml, xml.attribute("is").value(), scope, lookup),
                      readSettings(xml, &element, &element, {"is", "tween"}), secondsOf(xml, "tween")};
        if (rule.condition.empty()) fail(xml, "<when> needs a condition in \"is\"");
        element.rules.push_back(std::move(rule));
    }

    // Transitions.

    void readTransition(Xml xml, const Scope& scope) {
        Element& element = scope.element;
        for (const auto attribute : xml.attributes()) {
            if (!parseChoice(attribute.name(), "name on repeat")) failOnAttribute(xml, attribute.name());
        }
        TransitionData transition;
        transition.name = nameOf(xml);
        spend(xml, element.transitions.size());
        if (findNamed(element, &Element::transitions, transition.name)) {
            fail(xml, "a second transition named " + quoted(transition.name));
        }
        const std::string_view runs = xml.attribute("repeat").as_string("1"),
                               on = xml.attribute("on").value();
        transition.runs = need(xml, parseInteger(runs), "repeat", runs);
        // kEndless is the one value below 1 that is let through; 0 runs are refused.
        if (transition.runs < 1 && transition.runs != kEndless)
            fail(xml, "repeat is a number of runs, or -1");
        transition.playsOnEnter = on == "enter";
        // The word enter is taken before conditions are read, so a controller of that name needs
        // its page spelt out, as in enter:1. Without the attribute the text is empty, and so is
        // the condition.
        if (!transition.playsOnEnter) transition.playsWhen = readCondition(xml, on, scope, Lookup::OwnFirst);

        addWeight(xml, element, 1);
        for (const Xml step : xml.children()) readStep(step, element, transition.steps);
        // Stable, so steps at the same time keep the order in which they are written.
        // markLeadingSteps needs them in order of time.
        std::ranges::stable_sort(transition.steps, {}, &StepData::time);
        markLeadingSteps(transition.steps);
        element.transitions.push_back(std::move(transition));
    }

    static void markLeadingSteps(std::vector<StepData>& steps) {
        std::set<std::pair<std::string, Property>> animated;
        for (StepData& step : steps) {
            if (step.action != StepData::Action::Animate) continue;
            // An animating step claims its target and property whatever its keys, because emplace
            // runs first. So a set of a property at 0 keeps a tween of it at 1 from leading, while
            // a first tween with the keys 0>10 leads.
            step.leads = animated.emplace(step.target, step.property).second && step.keys.size() > 1;
        }
    }

    void readStep(Xml xml, Element& owner, std::vector<StepData>& steps) {
        if (!parseChoice(xml.name(), "label play sound set tween")) failOnElement(xml);
        forbidChildren(xml);
        const size_t before = steps.size();
        StepData step;
        step.time = secondsOf(xml, "time");
        step.target = xml.attribute("target").value();
        step.label = xml.attribute(is(xml, "label") ? "name" : "label").value();
        // A step without a target gets the owner. On label and sound steps a target attribute is
        // refused below by allowOnly.
        const Element& target = targetOf(xml, owner);

        if (is(xml, "label")) {
            allowOnly(xml, {"name", "time"});
            steps.push_back(step);
        } else if (is(xml, "play")) {
            allowOnly(xml, {"target", "transition", "time", "label"});
            step.action = StepData::Action::Play;
            // Stored unchecked, as the transition may come later in the element;
            // checkPlayedTransitions looks it up.
            step.subject = xml.attribute("transition").value();
            steps.push_back(step);
        } else if (is(xml, "sound")) {
            allowOnly(xml, {"src", "time", "label"});
            step.action = StepData::Action::Sound;
            step.subject =
                require(xml, xml.attribute("src").value(), &Description::sounds, "sound").address();
            steps.push_back(step);
        } else {
            step.action = StepData::Action::Animate;
            is(xml, "set") ? readSetSteps(xml, step, target, owner, steps)
                           : readTweenSteps(xml, step, target, steps);
        }
        // A set or a tween gets here without a new step when it holds nothing to change.
        if (steps.size() == before) fail(xml, "the step changes nothing");
        addWeight(xml, owner, steps.size() - before);
    }

    void readSetSteps(Xml xml, StepData step, const Element& target, Element& owner,
                      std::vector<StepData>& steps) {
        // One step for each setting, each a copy of step with a single key. A style named on the
        // set element spreads into a step for each setting that suits the target.
        for (const Setting& setting : readSettings(xml, &target, &owner, {"target", "time", "label"})) {
            step.property = setting.property;
            step.keys = {setting.value};
            steps.push_back(step);
        }
    }

    void readTweenSteps(Xml xml, StepData step, const Element& target, std::vector<StepData>& steps) {
        step.duration = numbersOf(xml, "duration", 1).numbers[0];
        step.ease = static_cast<Ease>(choiceOf(xml, "ease", kEases, "quadOut"));
        for (const auto attribute : xml.attributes()) {
            if (parseChoice(attribute.name(), "target time label duration ease")) continue;
            const auto halves = findAttributes(attribute.name());
            if (halves.empty() || !halves[0]->interpolates()) failOnAttribute(xml, attribute.name());
            const size_t first = steps.size();
            // One step for each half, filled key by key. For a pair written 0,0>10,20 the first
            // step gets the keys 0 and 10, and the second 0 and 20.
            steps.resize(first + halves.size(), step);
            for (const auto key : split(attribute.value(), '>')) {
                // A key goes through the checks of a plain attribute. No owner is passed, so it
                // cannot name a component.
                const Settings settings = readAttribute(xml, attribute.name(), key, &target, nullptr);
                for (size_t i = 0; i < settings.size(); ++i) {
                    steps[first + i].property = settings[i].property;
                    steps[first + i].keys.push_back(settings[i].value);
                }
            }
        }
    }

    void checkPlayedTransitions(Xml transition, const Element& owner) {
        for (const Xml xml : transition.children("play")) {
            const std::string_view name = xml.attribute("transition").value();
            const Element& target = targetOf(xml, owner);
            spend(xml, target.transitions.size());
            // Looks through the target's bases too, so a play step can start a transition that the
            // target inherits.
            if (!findNamed(target, &Element::transitions, name)) fail(xml, "no transition " + quoted(name));
        }
    }

    Description& _description;
    const Description::Resolver& _resolver;
    // Nodes are handles into these documents, and a deque leaves its elements in place as it grows
    // at the end, so the nodes in _declared stay good.
    std::deque<Document> _documents;
    /// The items of this package by element name, then by their own name.
    std::map<std::string, std::map<std::string, Xml>> _declared;
    std::set<Xml> _begun;
    size_t _bytes = 0;
    long _searchSteps = 0;
    int _nesting = 0;
};

}  // namespace

std::shared_ptr<const Description> Description::parse(const std::string& name,
                                                      const std::vector<Source>& sources,
                                                      const Resolver& resolver, std::string& error) {
    auto description = std::make_shared<Description>();
    // Set before parsing, since addresses and the search for packages use it.
    description->name = name;
    try {
        Parser(*description, resolver).parse(sources);
    } catch (const Failure& failure) {
        // On failure the half-filled description is dropped; on success error is left as it was.
        // Other exceptions, such as std::bad_alloc, pass through to the caller.
        error = failure.message;
        return nullptr;
    }
    return description;
}

}  // namespace ui
