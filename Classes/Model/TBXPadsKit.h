#pragma once

#include <string>

#include "Model/TBXDrumClass.h"
#include "brenlib/Catalog/BVKit.h"
#include "engine/Geometry.h"

namespace tbx {

/// A drum kit. Every `BVKit` of this app is one.
class PadsKit : public BVKit {
public:
    const std::string& getYoutubeUrl() const { return _youtubeUrl; }
    void setYoutubeUrl(std::string youtubeUrl) { _youtubeUrl = std::move(youtubeUrl); }
    const std::string& getThumbnailUrl() const { return _thumbnailUrl; }
    void setThumbnailUrl(std::string thumbnailUrl) { _thumbnailUrl = std::move(thumbnailUrl); }
    bool isSelected() const { return _selected; }
    void setSelected(bool selected) { _selected = selected; }
    bool isNew() const { return _isNew; }
    void setIsNew(bool isNew) { _isNew = isNew; }

    /// The colour as the catalog has it, "red;green;blue", and as the parser read it.
    const std::string& getColorStr() const { return _colorStr; }
    void setColorStr(std::string colorStr) { _colorStr = std::move(colorStr); }
    engine::Color getColor() const { return _color; }
    void setColor(engine::Color color) { _color = color; }

    /// Suggested names, joined by ", ".
    const std::string& getSuggestion() const { return _suggestion; }
    void setSuggestion(std::string suggestion) { _suggestion = std::move(suggestion); }

    /// The track and the skin that go with the kit; either may be empty.
    const std::string& getTrackId() const { return _trackId; }
    void setTrackId(std::string trackId) { _trackId = std::move(trackId); }
    const std::string& getSkinId() const { return _skinId; }
    void setSkinId(std::string skinId) { _skinId = std::move(skinId); }

    /// A lesson pack that goes with the kit; the catalog never sets one.
    DrumClass* getClasses() const { return _classes.get(); }
    void setClasses(DrumClass* classes) { _classes = classes; }

private:
    std::string _youtubeUrl;
    std::string _thumbnailUrl;
    std::string _colorStr;
    std::string _suggestion;
    std::string _trackId;
    std::string _skinId;
    bool _selected = false;
    bool _isNew = false;
    engine::Color _color{0, 0, 0};
    engine::RefPtr<DrumClass> _classes;
};

}  // namespace tbx
