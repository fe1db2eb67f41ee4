/*
 * Holds one track's catalog record and, once it is known, the sound that plays it. The record's
 * values and the sound are set separately: neither `setIsDownloaded` nor `setSound` touches the
 * other's field, so code that changes one must keep the other in step.
 */
#pragma once

#include <string>

#include "brenlib/Audio/BVDeviceSound.h"

namespace tbx {

/// A piece of music to play along with.
class Track : public engine::Ref {
public:
    static Track* create() { return engine::create<Track>(); }

    const std::string& getId() const { return _id; }
    // The catalog's table of tracks takes its key from this id at insertion, so set it before then
    // and leave it alone afterwards.
    void setId(std::string id) { _id = std::move(id); }
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::string& getAuthor() const { return _author; }
    void setAuthor(std::string author) { _author = std::move(author); }
    const std::string& getColor() const { return _color; }
    void setColor(std::string color) { _color = std::move(color); }
    float getBpm() const { return _bpm; }
    // The tempo is 0 until set, so check it before dividing by it.
    void setBpm(float bpm) { _bpm = bpm; }
    int getOrder() const { return _order; }
    void setOrder(int order) { _order = order; }
    const std::string& getCategoryId() const { return _categoryId; }
    // The id of an entry in `FetchResponse::trackCategories`. It is only text: nothing here makes
    // sure that such a category exists, so a lookup must allow for none.
    void setCategoryId(std::string categoryId) { _categoryId = std::move(categoryId); }
    const std::string& getAudioUrl() const { return _audioUrl; }
    void setAudioUrl(std::string audioUrl) { _audioUrl = std::move(audioUrl); }
    bool isDownloaded() const { return _downloaded; }
    void setIsDownloaded(bool downloaded) { _downloaded = downloaded; }
    bool isNew() const { return _isNew; }
    void setIsNew(bool isNew) { _isNew = isNew; }

    /// Null until someone has found the audio file on the device.
    BVDeviceSound* getSound() const { return _sound.get(); }
    // Replaces the sound held so far; null takes the track back to having none.
    void setSound(BVDeviceSound* sound) { _sound = sound; }

private:
    std::string _id;
    std::string _name;
    std::string _author;
    std::string _color;
    float _bpm = 0;
    int _order = 0;
    std::string _categoryId;
    std::string _audioUrl;
    engine::RefPtr<BVDeviceSound> _sound;
    bool _downloaded = false;
    bool _isNew = false;
};

}  // namespace tbx
