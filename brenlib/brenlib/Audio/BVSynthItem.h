#pragma once

#include <string>
#include <utility>

/// One short sample that a synthesizer can play. Note (0 to 127) and page (1 to 16) address it, so two
/// items of one synthesizer never share both. Note, page and loop are read when the item is loaded.
class BVSynthItem {
public:
    static constexpr int kNoGroup = -1;

    BVSynthItem(const std::string& filePath, int note, int page, int group, bool loop)
        : _filePath(filePath), _note(note), _page(page), _group(group), _loop(loop) {}

    const std::string& getFilePath() const { return _filePath; }
    void setFilePath(std::string filePath) { _filePath = std::move(filePath); }
    int getNote() const { return _note; }
    void setNote(int note) { _note = note; }
    int getPage() const { return _page; }
    void setPage(int page) { _page = page; }
    /// The choke group; every value but kNoGroup is one.
    int getGroup() const { return _group; }
    void setGroup(int group) { _group = group; }
    bool isLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }

    int getId() const { return getIdFromNoteAndPage(_note, _page); }
    static int getIdFromNoteAndPage(int note, int page) { return note + page * kIdsPerPage; }
    bool shouldHandleGroup() const { return _group != kNoGroup; }

private:
    static constexpr int kIdsPerPage = 100;

    std::string _filePath;
    int _note;
    int _page;
    int _group;
    bool _loop;
};
