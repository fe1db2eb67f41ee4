/*
 * Reads the host's journal, one JSON object a line, into entries that tests can search. All
 * parsing happens in the constructor, so a Journal doesn't follow later writes; a test makes a new
 * one to see them. The queries keep the order of the file.
 */
#include "support/Journal.h"

#include <algorithm>
#include <sstream>

#include "brenlib/Misc/BVJson.h"
#include "engine/FileUtils.h"

namespace support {

Journal::Journal(const std::string& path) {
    std::istringstream lines(engine::FileUtils::shared().getStringFromFile(path));
    // A last line without its end is still being written.
    for (std::string line; std::getline(lines, line) && !lines.eof();) {
        BVJson::Document json;
        json.Parse(line.c_str());
        Entry entry{BVJson::getString(json, "service"), BVJson::getString(json, "name"), {}, line};
        for (const auto& [key, value] : BVJson::getObject(json, "params").GetObject()) {
            // Strings lose their quotes here, so the text "5" and the number 5 look the same in
            // params; only `line` still tells them apart.
            entry.params[key.GetString()] = value.IsString() ? value.GetString() : BVJson::toString(value);
        }
        _entries.push_back(std::move(entry));
    }
}

std::vector<Journal::Entry> Journal::find(const std::string& service, const std::string& name) const {
    std::vector<Entry> found;
    for (const Entry& entry : _entries) {
        if (entry.service == service && (name.empty() || entry.name == name)) found.push_back(entry);
    }
    return found;
}

std::vector<std::string> Journal::names(const std::string& service) const {
    std::vector<std::string> names;
    // One name for each entry, repeats included.
    for (const Entry& entry : find(service)) names.push_back(entry.name);
    return names;
}

bool Journal::mentions(const std::string& text) const {
    // Searches the raw JSON, so keys match too, and escaped characters must be given as they were
    // written.
    return std::ranges::any_of(_entries,
                               [&](const Entry& entry) { return entry.line.find(text) != text.npos; });
}

}  // namespace support
