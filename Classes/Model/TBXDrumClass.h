#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brenlib/Audio/BVDeviceSound.h"

namespace tbx {

/// A lesson pack (a course; a "class" in the catalog): lessons played on one kit at one tempo.
class DrumClass : public engine::Ref {
public:
    /// Bits of `getUpdate`: what the server has changed since we fetched it.
    static constexpr uint32_t NONE = 0;
    static constexpr uint32_t LESSONS = 1;
    static constexpr uint32_t PACKAGE = 2;
    static constexpr uint32_t BOTH = LESSONS | PACKAGE;

    enum class Difficulty { Beginner, Intermediate, Expert };

    /// A hit that the lesson expects.
    struct Step {
        int pad = 0;     ///< The drum, 1 to 15.
        float time = 0;  ///< Seconds from the start of the run.
    };

    struct Lesson {
        float duration = 0;
        std::vector<Step> steps;
        bool isDynamic = false;  ///< Played over a backing track.
    };

    static DrumClass* create();

    const std::string& getId() const { return _id; }
    void setId(std::string id) { _id = std::move(id); }
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getThumbnailUrl() const { return _thumbnailUrl; }
    void setThumbnailUrl(std::string thumbnailUrl) { _thumbnailUrl = std::move(thumbnailUrl); }
    const std::string& getPreviewUrl() const { return _previewUrl; }
    void setPreviewUrl(std::string previewUrl) { _previewUrl = std::move(previewUrl); }
    const std::string& getKitId() const { return _kitId; }
    void setKitId(std::string kitId) { _kitId = std::move(kitId); }
    float getBpm() const { return _bpm; }
    void setBpm(float bpm) { _bpm = bpm; }
    int getOrder() const { return _order; }
    void setOrder(int order) { _order = order; }
    bool isNew() const { return _isNew; }
    void setIsNew(bool isNew) { _isNew = isNew; }
    bool isDownloaded() const { return _downloaded; }
    void setIsDownloaded(bool downloaded) { _downloaded = downloaded; }
    bool isSelected() const { return _selected; }
    void setIsSelected(bool selected) { _selected = selected; }

    /// The name, then the difficulty in brackets.
    std::string getPresentationName() const;

    Difficulty getDifficulty() const { return _difficulty; }
    void setDifficulty(Difficulty difficulty) { _difficulty = difficulty; }
    std::string getDifficultyString() const;
    /// An unknown name is logged and counts as "beginner".
    void setDifficulty(const std::string& name);

    /// The lessons; empty until they have been fetched. A merge replaces them: copy to keep them.
    const std::vector<Lesson>& getClasses() const { return _classes; }
    void setClasses(std::vector<Lesson> classes) { _classes = std::move(classes); }
    /// How many lessons the course has: those of `getClasses` once they have come, and until then as many
    /// as the catalog announces.
    int getNumberOfClasses() const {
        return _classes.empty() ? _numberOfClasses : static_cast<int>(_classes.size());
    }
    /// What the catalog says, which the lessons themselves may belie.
    int getAnnouncedNumberOfClasses() const { return _numberOfClasses; }
    void setNumberOfClasses(int numberOfClasses) { _numberOfClasses = numberOfClasses; }

    /// The server's version stamps.
    const std::string& getLessonsUpdatedAt() const { return _lessonsUpdatedAt; }
    void setLessonsUpdatedAt(std::string lessonsUpdatedAt) {
        _lessonsUpdatedAt = std::move(lessonsUpdatedAt);
    }
    const std::string& getPackageUpdatedAt() const { return _packageUpdatedAt; }
    void setPackageUpdatedAt(std::string packageUpdatedAt) {
        _packageUpdatedAt = std::move(packageUpdatedAt);
    }

    uint32_t getUpdate() const { return _update; }
    void setUpdate(uint32_t update) { _update = update; }
    std::string getUpdateString() const;
    /// An unknown name is logged and counts as "none".
    void setUpdate(const std::string& name);
    bool needsLessonUpdate() const { return (_update & LESSONS) != 0; }
    bool needsPackageUpdate() const { return (_update & PACKAGE) != 0; }

    /// Null until the preview sound is on the device.
    BVDeviceSound* getPreview() const { return _preview.get(); }
    void setPreview(BVDeviceSound* preview) { _preview = preview; }

private:
    std::string _id;
    std::string _name;
    std::string _thumbnailUrl;
    std::string _previewUrl;
    std::string _kitId;
    std::string _lessonsUpdatedAt;
    std::string _packageUpdatedAt;
    uint32_t _update = NONE;
    Difficulty _difficulty = Difficulty::Beginner;
    float _bpm = 0;
    std::vector<Lesson> _classes;
    int _numberOfClasses = 0;
    int _order = 0;
    bool _isNew = false;
    bool _downloaded = false;
    bool _selected = false;
    engine::RefPtr<BVDeviceSound> _preview;
};

}  // namespace tbx
