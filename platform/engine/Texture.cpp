#include "engine/Texture.h"

#include <map>
#include <utility>

#include "engine/FileUtils.h"
#include "engine/Premultiply.h"

namespace engine {

Texture::Texture(Image image) : _width(image.width()), _height(image.height()), _image(std::move(image)) {}

Texture::~Texture() {
    if (_uploaded) SDL_DestroyTexture(_uploaded);
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    // By content as well: a download may replace the file under the same name.
    using Key = std::pair<std::string, size_t>;
    static auto& loaded = *new std::map<Key, std::weak_ptr<Texture>>;
    std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });

    const auto bytes = FileUtils::shared().readFile(path);
    if (!bytes) return nullptr;
    const std::string_view content(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    auto& entry = loaded[{path, std::hash<std::string_view>()(content)}];
    if (auto texture = entry.lock()) return texture;

    auto image = Image::decode(*bytes);
    if (!image) return nullptr;
    auto texture = std::make_shared<Texture>(std::move(*image));
    entry = texture;
    return texture;
}

SDL_Texture* Texture::upload(SDL_Renderer* renderer) {
    if (_image.pixels().empty()) return _uploaded;

    Image image = std::exchange(_image, {});
    _uploaded =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _width, _height);
    if (!_uploaded) return nullptr;
    for (Color& pixel : image.pixels()) {
        if (pixel.a != SDL_ALPHA_OPAQUE) pixel = premultiply(pixel);
    }
    SDL_UpdateTexture(_uploaded, nullptr, image.pixels().data(), _width * static_cast<int>(sizeof(Color)));
    SDL_SetTextureBlendMode(_uploaded, premultipliedBlendMode());
    SDL_SetTextureScaleMode(_uploaded, SDL_ScaleModeLinear);
    return _uploaded;
}

}  // namespace engine
