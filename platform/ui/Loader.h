#pragma once

#include <memory>

#include "ui/Component.h"

namespace engine {
class Texture;
}

namespace ui {

class Image;

/// Shows a picture or a component that is chosen at run time. The content is its unnamed child, so paths
/// pass through it. `Package::setLoaderExtension` makes every described loader a subclass.
class Loader : public Component {
public:
    Loader();
    ~Loader() override;

    /// "ui://Package/item", "icon:name", or anything else for `loadExternal`. Setting the same address again
    /// keeps the content; set an empty one in between to have it built anew.
    void setSource(const std::string& address) { assign(_source, address, Property::Source); }
    const std::string& getSource() const { return _source; }
    Fit getFit() const { return _fit; }
    void setFit(Fit fit) { assign(_fit, fit, Property::Fit); }

    /// The content, when it is a component.
    Component* getComponent() const;
    bool hasContent() const { return _content && !_failed; }
    /// The source could not be loaded; the error picture shows, if there is one.
    bool hasFailed() const { return _failed; }

protected:
    /// Loads a source that is no package's: here, a picture file. An override may answer later, with
    /// `setSource`, `showExternal` or `showFailure`. Also called for an empty source, which shows nothing.
    virtual void loadExternal();
    /// Told when a texture given to `showExternal` is no longer shown.
    virtual void freeExternal(engine::Texture* /*texture*/) {}
    void showExternal(std::shared_ptr<engine::Texture> texture);
    void showFailure();

    void access(Property property, Field& field) override;
    void onPropertyChanged(Property property) override;

private:
    void load();
    void clear();
    bool showItem(const std::string& address);
    void show(Object* content);
    void styleContent();

    std::string _source, _errorSource;
    std::array<float, 4> _radii{};
    engine::RefPtr<Object> _content;
    std::shared_ptr<engine::Texture> _external;
    bool _failed = false;
};

}  // namespace ui
