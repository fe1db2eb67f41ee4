/*
 * Shows whatever its source names as a single child. Package and icon addresses become an image or
 * a built component, and other sources go through loadExternal(), which ends in showExternal() or
 * showFailure(). Old content is cleared before new content is shown, and styleContent() then
 * passes size, fit and corners to an image or sets the canvas size for a component.
 */
#include "ui/Loader.h"

#include "engine/Texture.h"
#include "ui/Canvas.h"
#include "ui/Description.h"
#include "ui/Field.h"
#include "ui/Image.h"
#include "ui/Package.h"

namespace ui {

Loader::Loader() {
    _fit = Fit::None;
}

Loader::~Loader() = default;

Component* Loader::getComponent() const {
    return _failed ? nullptr : dynamic_cast<Component*>(_content.get());
}

void Loader::access(Property property, Field& field) {
    switch (property) {
        case Property::Source: return field(_source);
        case Property::ErrorSource: return field(_errorSource);
        case Property::Radius: return field(_radii);
        default: return Component::access(property, field);
    }
}

void Loader::onPropertyChanged(Property property) {
    if (property == Property::Source) load();
    if (property == Property::Fit || property == Property::Radius) styleContent();
    Component::onPropertyChanged(property);
}

void Loader::clear() {
    _failed = false;
    removeChild(std::exchange(_content, nullptr));
    // The member is already empty when freeExternal() runs, while the local pointer still holds
    // the texture.
    if (const auto external = std::exchange(_external, nullptr)) freeExternal(external.get());
}

void Loader::load() {
    clear();
    if (!_source.starts_with(kAddressPrefix) && !_source.starts_with(kIconPrefix)) return loadExternal();
    if (!showItem(_source)) showFailure();
}

void Loader::loadExternal() {
    if (!_source.empty()) showExternal(engine::Texture::load(_source));
}

bool Loader::showItem(const std::string& address) {
    auto* image = engine::create<Image>();
    // Set before the source, because setting that looks the picture up in this package.
    image->_package = getPackage();
    image->setSource(address);
    // An address that gives no picture or glyph is tried as a component.
    Object* content = image->hasPicture() ? image : Package::build(address, getPackage());
    show(content);
    return content != nullptr;
}

void Loader::showExternal(std::shared_ptr<engine::Texture> texture) {
    if (!texture) return showFailure();
    clear();
    auto* image = engine::create<Image>();
    const engine::Rect whole{0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height())};
    image->setPicture(Picture{texture, whole});
    _external = std::move(texture);
    show(image);
}

void Loader::showFailure() {
    clear();
    // Set after clear(), which resets it. The result of showItem() is not used, so a missing error
    // picture does not lead back here.
    _failed = true;
    showItem(_errorSource);
}

void Loader::show(Object* content) {
    _content = content;
    styleContent();
    addChildAt(content, 0);
}

void Loader::styleContent() {
    auto* image = dynamic_cast<Image*>(_content.get());
    // A component is scaled as a whole, from the size that it has by itself.
    const bool scalesComponent = _content && !image && _fit != Fit::None;
    // For an image or no content the size becomes empty again, which ends the scaling of an
    // earlier component.
    assign(_canvasSize, scalesComponent ? _content->getSizeIn({}) : engine::Size{}, Property::CanvasWidth);
    if (!image) return;

    const Value whole{{0, 1}, {}};
    image->setProperty(Property::Width, whole);
    image->setProperty(Property::Height, whole);
    image->setProperty(Property::Fit, getProperty(Property::Fit));
    image->setProperty(Property::Radius, {_radii, {}});
}

}  // namespace ui
