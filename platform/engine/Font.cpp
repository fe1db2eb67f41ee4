/*
 * Measures and rasterises single lines of text with SDL_ttf, borrowing glyphs from fonts that
 * fontconfig finds when the loaded one lacks a character. Both `measure` and `render` first cut a
 * line into runs of one face each, then lay the runs side by side. Metrics come from a handle
 * opened at 512 pixels and are scaled down, while drawing uses handles of the requested size,
 * cached per face. Loaded fonts and fallback faces live in static maps without locks, which is why
 * everything stays on one thread.
 */
#include "engine/Font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Utf8.h"

namespace engine {
namespace {

using Handle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

/// SDL_ttf takes whole points; at this density a point is a quarter of a pixel.
constexpr int kDpi = 18;
// 72 / 18 = 4, so 20.3 pixels ask for 81.2 points, rounded to 81, which is 20.25 pixels.
constexpr float kPointsPerPixel = 72.0f / kDpi;
/// Measures are taken at one large size, so that layout does not depend on the window.
constexpr float kMeasuringSize = 512;
/// An animated scale asks for many sizes, each with its own glyphs.
constexpr size_t kMostSizesKept = 24;

}  // namespace

// The open handles go on reading from `bytes`, so it must not change while they live. It is
// declared before them and therefore destroyed after them.
struct Font::Face {
    /// A stretch of a line that one face can show.
    struct Run {
        Face* face;
        std::string text;
    };

    /// The app's fonts are in memory; the system's, which can be huge, stay on disk.
    Data bytes;
    // Empty means that the font is read from `bytes`.
    std::string systemFile;
    Handle measuring{nullptr, TTF_CloseFont};
    std::map<int, Handle> sizes;

    Handle open(int points) const {
        SDL_RWops* source = systemFile.empty()
                                ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                                : SDL_RWFromFile(systemFile.c_str(), "rb");
        // SDL_TRUE gives the source to SDL_ttf, which closes it even when opening fails.
        Handle font(source ? TTF_OpenFontDPIRW(source, SDL_TRUE, points, kDpi, kDpi) : nullptr,
                    TTF_CloseFont);
        if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT_SUBPIXEL);
        return font;
    }

    // Must succeed before `has`, `split` or any measuring, since they use `measuring` unchecked.
    bool prepare() {
        [[maybe_unused]] static const int library = TTF_Init();
        measuring = open(kMeasuringSize * kPointsPerPixel);
        return measuring != nullptr;
    }

    TTF_Font* atSize(float pixels) {
        const int points = std::max(1, static_cast<int>(std::lround(pixels * kPointsPerPixel)));
        if (!sizes.contains(points)) {
            // Clearing closes handles returned earlier, so a caller must finish with one before
            // asking this face for another size.
            if (sizes.size() >= kMostSizesKept) sizes.clear();
            // A size that fails to open is kept as null and not tried again until the cache is
            // cleared.
            sizes.emplace(points, open(points));
        }
        return sizes.at(points).get();
    }

    bool has(char32_t character) const { return TTF_GlyphIsProvided32(measuring.get(), character); }

    /// The system's best scalable font for a character.
    static std::string findSystemFile(char32_t character) {
        const std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> wanted(FcCharSetCreate(),
                                                                             FcCharSetDestroy);
        FcCharSetAddChar(wanted.get(), character);
        using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
        const Pattern pattern(
            FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, "sans-serif", FC_CHARSET, FcTypeCharSet,
                           wanted.get(), FC_OUTLINE, FcTypeBool, FcTrue, nullptr),
            FcPatternDestroy);
        FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result;
        const Pattern match(FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
        FcChar8* file = nullptr;
        // The string belongs to `match`, so it is copied on return, before the pattern is freed.
        if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
        return reinterpret_cast<const char*>(file);
    }

    /// Null when the system has no such character either.
    static Face* fallbackFor(char32_t character) {
        // Map nodes stay put as the map grows and are never erased, so the `Face` pointers held in
        // runs and in `byCharacter` remain valid.
        static auto& byFile = *new std::map<std::string, Face>;
        static auto& byCharacter = *new std::map<char32_t, Face*>;
        // The new entry starts as null, and failures are remembered too, so fontconfig is asked
        // once per character.
        const auto [entry, isNew] = byCharacter.try_emplace(character);
        if (!isNew) return entry->second;

        const std::string file = findSystemFile(character);
        Face& face = byFile[file];
        face.systemFile = file;
        const bool usable =
            (face.measuring || face.prepare()) && TTF_FontHeight(face.measuring.get()) > kMeasuringSize / 2;
        // Fontconfig returns its nearest match, which may still lack the character, hence the last
        // check.
        return entry->second = usable && face.has(character) ? &face : nullptr;
    }

    std::vector<Run> split(std::string_view line) {
        std::vector<Run> runs;
        while (!line.empty()) {
            // Control characters become spaces: a tab, 9, is raised to 32.
            char32_t character = std::max(utf8::takeFirst(line), U' ');
            Face* face = has(character) ? this : fallbackFor(character);
            if (!face) {
                face = this;
                character = U'?';
            }
            // Neighbours with the same face share a run, so "ab", one borrowed character and "c"
            // give three runs.
            if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
            utf8::append(runs.back().text, character);
        }
        return runs;
    }
};

Font::Font(std::unique_ptr<Face> face) : _face(std::move(face)) {}

// Defined here because deleting `_face` needs the complete `Face`.
Font::~Font() = default;

Font* Font::load(const std::string& path) {
    static auto& loaded = *new std::map<std::string, std::unique_ptr<Font>>;
    // A failed load leaves a null entry, so the next call reads the file again. The map owns the
    // font; callers must not delete it.
    auto& font = loaded[path];
    if (font) return font.get();

    auto face = std::make_unique<Face>();
    face->bytes = FileUtils::shared().readFile(path).value_or(Data{});
    if (face->prepare()) font.reset(new Font(std::move(face)));
    return font.get();
}

float Font::measure(std::string_view line, float size) {
    float total = 0;
    for (const auto& [face, text] : _face->split(line)) {
        int width = 0;
        TTF_SizeUTF8(face->measuring.get(), text.c_str(), &width, nullptr);
        total += static_cast<float>(width);
    }
    // A width of 1024 at the measuring size gives 1024 * 20 / 512 = 40 for a size of 20.
    return total * size / kMeasuringSize;
}

float Font::ascent(float size) const {
    return static_cast<float>(TTF_FontAscent(_face->measuring.get())) * size / kMeasuringSize;
}

float Font::lineHeight(float size) const {
    return static_cast<float>(TTF_FontHeight(_face->measuring.get())) * size / kMeasuringSize;
}

Image Font::render(std::string_view line, float pixelSize) {
    // Written this way round, the test turns away NaN as well as zero and negative sizes.
    if (!(pixelSize > 0)) return {};
    pixelSize = std::min(pixelSize, kMeasuringSize);
    // No glyph that shows is narrower than a pixel or longer than four bytes.
    line = line.substr(0, Image::kMaxSide * 4);

    struct Piece {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface;
        int left;
        int top;
    };
    std::vector<Piece> pieces;
    const int baseline = static_cast<int>(std::ceil(ascent(pixelSize)));
    int width = 0;
    for (const auto& [face, text] : _face->split(line)) {
        // Once the image is full, later runs are skipped without being rasterised.
        TTF_Font* font = width < Image::kMaxSide ? face->atSize(pixelSize) : nullptr;
        SDL_Surface* surface =
            font ? TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255}) : nullptr;
        if (!surface) continue;
        // Aligns every face on one baseline. With the baseline at 19, a fallback whose ascent is
        // 22 gets a top of -3 and loses its first three rows.
        pieces.push_back({{surface, SDL_FreeSurface}, width, baseline - TTF_FontAscent(font)});
        width += surface->w;
    }

    // The extra row makes room for the rounded baseline: an ascent of 18.2 and a height of 24
    // reach down to 19 + 5.8 = 24.8.
    Image image(std::min(width, Image::kMaxSide), static_cast<int>(std::ceil(lineHeight(pixelSize))) + 1);
    for (const auto& [surface, left, top] : pieces) {
        for (int y = std::max(0, top); y < std::min(image.height(), top + surface->h); ++y) {
            const auto* row =
                static_cast<const uint32_t*>(surface->pixels) + (y - top) * (surface->pitch / 4);
            for (int x = left; x < std::min(image.width(), left + surface->w); ++x) {
                // The text is drawn in white, so only the alpha in the top byte differs between
                // pixels. Pieces do not overlap sideways, so plain assignment needs no blending.
                image.at(x, y) = {255, 255, 255, static_cast<uint8_t>(row[x - left] >> 24)};
            }
        }
    }
    return image;
}

}  // namespace engine
