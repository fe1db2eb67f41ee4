#pragma once

#include <map>
#include <string>
#include <vector>

namespace support {

/// The host's journal as it stood when this was made.
class Journal {
public:
    struct Entry {
        std::string service;
        std::string name;
        /// A string's own text, and the JSON text of any other value.
        std::map<std::string, std::string> params;
        /// As it was written.
        std::string line;
    };

    explicit Journal(const std::string& path);

    const std::vector<Entry>& entries() const { return _entries; }
    /// Those of a service, and of one name when it is given.
    std::vector<Entry> find(const std::string& service, const std::string& name = "") const;
    std::vector<std::string> names(const std::string& service) const;
    /// Whether any line holds `text`.
    bool mentions(const std::string& text) const;

private:
    std::vector<Entry> _entries;
};

}  // namespace support
