#pragma once

#include <memory>
#include <string>

#include "engine/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// A picture to draw with, sampled bilinearly. It moves to the GPU when it is first drawn, so making
/// one needs no window; once drawn it must be destroyed on the engine thread.
class Texture {
public:
    explicit Texture(Image image);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// Null when the file is missing or no picture. Those who hold the same unchanged file share one
    /// texture. Engine thread only.
    static std::shared_ptr<Texture> load(const std::string& path);

    /// In pixels.
    int width() const { return _width; }
    int height() const { return _height; }

private:
    friend class Renderer;
    SDL_Texture* upload(SDL_Renderer* renderer);

    int _width;
    int _height;
    Image _image;
    SDL_Texture* _uploaded = nullptr;
};

}  // namespace engine
