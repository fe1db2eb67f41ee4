// Checks UI packages with the toolkit's own parser, and merges their translations:
//
//     ui_check [--icons FILE] [--font NAME]... [--language CODE]... [--translations FOLDER]
//              [--library FOLDER]... PACKAGE...
//
// A PACKAGE is a work folder of pack.py, named after its package. Those that it uses are looked for
// beside it, then in each library.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <pugixml.hpp>
#include <sstream>

#include "ui/Description.h"
#include "ui/Syntax.h"

namespace {

namespace fs = std::filesystem;

constexpr char kSourceLanguage[] = "en";
constexpr char kSourceList[] = "sources.txt";

struct Options {
    std::string iconNames;
    std::set<std::string> fonts;
    std::vector<std::string> languages;
    fs::path translationFolder;
    std::vector<fs::path> libraries;
    std::vector<fs::path> packages;
};

using Texts = std::map<std::string, std::string>;

// A loaded package. The description stays null while the package is being parsed and after a
// failed parse. Translations are kept by language code, then by the English text with the
// toolkit's escapes still in place.
struct Package {
    fs::path folder;
    std::shared_ptr<const ui::Description> description;
    std::map<std::string, Texts> textsByLanguage;
};

// A file that cannot be opened reads as an empty string; writeTranslations relies on this when its
// output does not exist yet.
std::string read(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Loads the given packages together with those they use, reports what the given ones lack, and
// merges the translations of all loaded packages. A reported error does not stop the run, so one
// pass can show many, but it keeps the merge from starting.
class Checker {
public:
    explicit Checker(Options options) : _options(std::move(options)) {}

    bool run() {
        for (const fs::path& folder : _options.packages) {
            // Used packages are loaded along the way, but only the given ones are checked. A
            // missing description has already been reported by load.
            const Package& package = load(folder);
            if (package.description) checkNeeds(package);
        }
        if (_passed && !_options.translationFolder.empty()) {
            writeTranslations(kSourceLanguage);
            for (const auto& language : _options.languages) writeTranslations(language);
        }
        return _passed;
    }

private:
    void fail(const std::string& message) {
        std::cerr << "error: " << message << '\n';
        _passed = false;
    }

    /// A package is entered before it is parsed, so one that uses itself finds no description.
    const Package& load(const fs::path& folder) {
        // Packages are keyed by folder name, so the first folder of a name wins over a later one
        // elsewhere. References into a std::map survive insertions, which matters because parsing
        // can load further packages while this one is held.
        const auto [entry, isNew] = _packages.try_emplace(folder.filename(), Package{folder});
        Package& package = entry->second;
        if (!isNew) return package;

        std::vector<ui::Description::Source> sources;
        std::ifstream list(folder / kSourceList);
        // A line holds a kind, a tab and a file path; a kind other than description marks a
        // translation file. The path is opened as listed, not relative to the folder.
        for (std::string kind, file; std::getline(list, kind, '\t') && std::getline(list, file);) {
            if (kind == "description") {
                sources.push_back({file, read(file)});
            } else {
                readTranslations(package, file);
            }
        }
        std::string error;
        // Leads back into load through find, so used packages are loaded depth first.
        const auto resolver = [&](const std::string& name) { return find(name, folder.parent_path()); };
        package.description = ui::Description::parse(entry->first, sources, resolver, error);
        if (!package.description) fail(error);
        return package;
    }

    std::shared_ptr<const ui::Description> find(const std::string& name, const fs::path& nearby) {
        // Neighbours come before libraries, and libraries are tried in the order of the command
        // line.
        if (fs::exists(nearby / name / kSourceList)) return load(nearby / name).description;
        for (const fs::path& library : _options.libraries) {
            if (fs::exists(library / name / kSourceList)) return load(library / name).description;
        }
        return nullptr;
    }

    void readTranslations(Package& package, const fs::path& file) {
        // For Menu.de.xml the stem is Menu.de and its extension .de, so the language is de. With
        // Menu.xml the suffix is empty and the file is refused.
        const std::string suffix = file.stem().extension();
        if (suffix.empty()) return fail(file.string() + ": name it <anything>.<language>.xml");
        pugi::xml_document document;
        if (const auto result = document.load_file(file.c_str()); !result) {
            return fail(file.string() + ": " + result.description());
        }
        Texts& texts = package.textsByLanguage[suffix.substr(1)];
        for (const auto entry : document.child("texts").children("t")) {
            const std::string english = entry.attribute("en").value();
            if (entry.text().empty()) fail(file.string() + ": \"" + english + "\" is translated by nothing");
            // emplace keeps the first translation when a package repeats an English text for one
            // language.
            texts.emplace(english, entry.text().get());
        }
    }

    // Looks in the package itself and in those it uses directly, not in theirs. Keys are unescaped
    // before comparing, so a plain lookup by key would miss texts with escapes. Each used package
    // must be in _packages under its own name, or at throws.
    bool isTranslated(const Package& package, const std::string& language, const std::string& text) const {
        const auto translates = [&](const Package& each) {
            const auto texts = each.textsByLanguage.find(language);
            if (texts == each.textsByLanguage.end()) return false;
            return std::ranges::any_of(texts->second,
                                       [&](auto& t) { return ui::syntax::unescape(t.first) == text; });
        };
        return translates(package) || std::ranges::any_of(package.description->uses, [&](const auto& used) {
                   return translates(_packages.at(used->name));
               });
    }

    void checkNeeds(const Package& package) {
        const ui::Description& description = *package.description;
        const auto lacks = [&](const std::string& what, const std::string& name) {
            fail("package " + description.name + ": no " + what + " \"" + name + '"');
        };
        for (const auto& icon : description.icons) {
            // Searches the raw file for the name as a quoted key: the icon close needs "close":
            // with no space before the colon.
            if (_options.iconNames.find('"' + icon + "\":") == std::string::npos) lacks("icon", icon);
        }
        for (const auto& font : description.fonts) {
            if (!_options.fonts.contains(font)) lacks("font", font);
        }
        for (const auto& [name, file] : description.sounds) {
            if (!fs::exists(package.folder / "package" / file)) lacks("sound file", file);
        }
        for (const auto& language : _options.languages) {
            for (const auto& text : description.texts) {
                if (!isTranslated(package, language, text))
                    lacks("translation into " + language + " of", text);
            }
        }
    }

    /// An unchanged file is left alone, so that the app package is not written again.
    void writeTranslations(const std::string& language) {
        pugi::xml_document document;
        auto root = document.append_child("translations");
        // Covers used packages as well as the given ones. The map's sorted order gives the same
        // text for the same input, which the comparison with the old file depends on.
        for (const auto& [name, package] : _packages) {
            const auto texts = package.textsByLanguage.find(language);
            if (texts == package.textsByLanguage.end()) continue;
            auto group = root.append_child("package");
            group.append_attribute("name") = name.c_str();
            for (const auto& [english, translated] : texts->second) {
                auto entry = group.append_child("t");
                entry.append_attribute("en") = english.c_str();
                entry.text() = translated.c_str();
            }
        }
        std::ostringstream merged;
        document.save(merged, "  ");
        const fs::path file = _options.translationFolder / (language + ".xml");
        if (read(file) == merged.str()) return;
        // The flush forces the text out inside the condition, so a full disk is noticed here and
        // not lost in the destructor.
        if (!(std::ofstream(file) << merged.str() << std::flush)) fail("cannot write " + file.string());
    }

    const Options _options;
    std::map<std::string, Package> _packages;
    bool _passed = true;
};

}  // namespace

int main(int count, char** arguments) {
    Options options;
    for (int i = 1; i < count; ++i) {
        // An option counts only with a value after it, which keeps the ++i below within the
        // arguments.
        const auto is = [&](std::string_view option) { return arguments[i] == option && i + 1 < count; };
        if (is("--icons")) {
            options.iconNames = read(arguments[++i]);
        } else if (is("--font")) {
            options.fonts.insert(arguments[++i]);
        } else if (is("--language")) {
            options.languages.push_back(arguments[++i]);
        } else if (is("--translations")) {
            options.translationFolder = arguments[++i];
        } else if (is("--library")) {
            options.libraries.push_back(arguments[++i]);
        } else {
            options.packages.push_back(arguments[i]);
        }
    }
    return Checker(std::move(options)).run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
