// Composes an atlas: ui_atlas OUTPUT WIDTH HEIGHT [PICTURE X Y]...

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kPadding = 2;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface own(SDL_Surface* surface) {
    if (!surface) {
        std::fprintf(stderr, "error: %s\n", SDL_GetError());
        std::exit(EXIT_FAILURE);
    }
    return {surface, SDL_FreeSurface};
}

/// Outside the surface, the nearest pixel of its edge.
SDL_Color& pixel(const Surface& surface, int x, int y) {
    auto* row = static_cast<char*>(surface->pixels) + std::clamp(y, 0, surface->h - 1) * surface->pitch;
    return reinterpret_cast<SDL_Color*>(row)[std::clamp(x, 0, surface->w - 1)];
}

/// The padding repeats the picture's edge, so that a stretched picture stays solid up to its border.
void place(const Surface& atlas, const char* file, int left, int top) {
    const Surface picture =
        own(SDL_ConvertSurfaceFormat(own(IMG_Load(file)).get(), SDL_PIXELFORMAT_RGBA32, 0));
    for (int y = -kPadding; y < picture->h + kPadding; ++y) {
        for (int x = -kPadding; x < picture->w + kPadding; ++x) {
            pixel(atlas, left + x, top + y) = pixel(picture, x, y);
        }
    }
}

}  // namespace

int main(int count, char** arguments) {
    constexpr int kFirstPicture = 4;
    if (count < kFirstPicture || (count - kFirstPicture) % 3 != 0) {
        std::fputs("usage: ui_atlas OUTPUT WIDTH HEIGHT [PICTURE X Y]...\n", stderr);
        return EXIT_FAILURE;
    }
    const Surface atlas = own(SDL_CreateRGBSurfaceWithFormat(
        0, std::atoi(arguments[2]), std::atoi(arguments[3]), 32, SDL_PIXELFORMAT_RGBA32));
    for (int i = kFirstPicture; i < count; i += 3) {
        place(atlas, arguments[i], std::atoi(arguments[i + 1]), std::atoi(arguments[i + 2]));
    }
    if (IMG_SavePNG(atlas.get(), arguments[1]) == 0) return EXIT_SUCCESS;
    std::fprintf(stderr, "error: %s\n", SDL_GetError());
    return EXIT_FAILURE;
}
