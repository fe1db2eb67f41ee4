#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Types.h"

namespace ui {

struct Description;

inline constexpr std::string_view kAddressPrefix = "ui://";
inline constexpr std::string_view kIconPrefix = "icon:";
inline constexpr char kPressedController[] = "pressed";
inline constexpr char kSelectedController[] = "selected";
inline constexpr size_t kMaxDescriptionBytes = 4 << 20;
inline constexpr int kMaxNesting = 32;
inline constexpr int kEndless = -1;

/// Containers come first.
enum class Kind { Group, Button, Slider, Progress, List, Loader, Image, Rect, Ellipse, Text, Input };

struct ControllerData {
    std::string name;
    std::vector<std::string> pages;
    int initialPage = 0;
};

/// Holds while a controller, `levelsUp` parents above the object that asks, is on one of `pages` (a bit
/// each).
struct PageTest {
    int levelsUp = 0;
    std::string controller;
    uint64_t pages = 0;

    bool holdsOn(int page) const { return (pages >> page) & 1; }
};
using Condition = std::vector<PageTest>;

struct PageRule {
    Condition condition;
    Settings settings;
    float tweenSeconds = 0;
};

struct StepData {
    enum class Action { Animate, Mark, Play, Sound };

    Action action = Action::Mark;
    std::string target;
    std::string label;
    float time = 0;
    float duration = 0;
    Ease ease = Ease::QuadOut;
    Property property = Property::Alpha;
    /// A single key is reached from the value that the target has when the step begins.
    std::vector<Value> keys;
    /// The first key shows from the start of the transition, not only from `time` on.
    bool leads = false;
    /// The transition to play, or the address of the sound.
    std::string subject;
};

struct TransitionData {
    std::string name;
    int runs = 1;
    bool playsOnEnter = false;
    Condition playsWhen;
    /// In order of time.
    std::vector<StepData> steps;
};

/// An object as described: a component of a package, or a child of one.
struct Element {
    struct Override {
        std::string target;
        Settings settings;
    };

    Kind kind = Kind::Group;
    std::string name;
    /// Set for a component of a package.
    std::string address;
    const Description* package = nullptr;
    /// The component that this element uses or extends.
    const Element* base = nullptr;
    /// Those of the base included, in the order of `Property`. References are full addresses.
    Settings settings;
    std::string frame;
    Condition shownWhen;
    std::optional<PageTest> selects;
    std::vector<PageRule> rules;
    std::vector<ControllerData> controllers;
    std::vector<Element> children;
    std::vector<Override> overrides;
    std::vector<TransitionData> transitions;
    /// How many objects, rules and steps one instance makes, and how deeply they nest.
    int weight = 1;
    int depth = 1;
};

struct AtlasData {
    int width = 0, height = 0;
    /// Pixels per design unit.
    float density = 1;
};

struct ImageData {
    int atlas = 0;
    /// In pixels of the atlas.
    float x = 0, y = 0, width = 0, height = 0;
    /// In design units; all 0 for an image that stretches whole.
    Margin slice;
};

/// A parsed and fully checked package (docs/ui-format.md). Needs no window and reads no file, so the asset
/// build and the app judge a description by the same code.
struct Description {
    struct Source {
        std::string fileName;
        std::string text;
    };
    /// Gives the description of a package named in `uses`, or null. It must not recurse without end.
    using Resolver = std::function<std::shared_ptr<const Description>(const std::string& name)>;

    /// Reads the `<package>` documents as one package. Null on failure, and `error` says "file:line: why".
    static std::shared_ptr<const Description> parse(const std::string& name,
                                                    const std::vector<Source>& sources,
                                                    const Resolver& resolver, std::string& error);

    std::string name;
    /// The packages that this one uses, directly or not, in the order in which names are looked up.
    std::vector<std::shared_ptr<const Description>> uses;
    std::vector<AtlasData> atlases;
    std::map<std::string, ImageData> images;
    std::map<std::string, Element> components;
    std::map<std::string, Value> colors;
    std::map<std::string, Settings> styles;
    /// File names, by the name of the sound.
    std::map<std::string, std::string> sounds;

    /// What the package needs from outside, for the build to check: the English texts to translate,
    /// and the names of icon glyphs and of fonts.
    std::set<std::string> texts, icons, fonts;
};

}  // namespace ui
