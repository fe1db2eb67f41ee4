#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "brenlib/Managers/BVUserDataItem.h"

/// The settings, counters and scores that survive a restart, kept encrypted in "user_data.dat".
/// Changes live in memory until a save writes the whole store. Engine thread only.
class BVUserData {
public:
    static BVUserData* shared();

    BVUserData() = default;
    BVUserData(const BVUserData&) = delete;
    BVUserData& operator=(const BVUserData&) = delete;
    /// Saves. The shared store is never destroyed.
    ~BVUserData();

    void initialize();
    /// Loads the file. One that cannot be restored is moved aside as "user_data.dat.bad", and the
    /// items stay as they were.
    void restore();
    /// Replaces the items by those of a plain JSON text; false, with nothing changed, for a bad one.
    bool restore(const std::string& json);
    /// Replaces the file whole, or returns false and leaves the previous one.
    bool save();

    /// A key that is missing, or stored with another type, gives `fallback`.
    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    std::int64_t getInt64(const std::string& key, std::int64_t fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;

    void setBool(const std::string& key, bool value, bool save);
    void setInt(const std::string& key, int value, bool save);
    void setFloat(const std::string& key, float value, bool save);
    void setInt64(const std::string& key, std::int64_t value, bool save);
    void setString(const std::string& key, const std::string& value, bool save);
    void onSetValue(bool save);

    bool hasKey(const std::string& key) const;
    /// Neither of these saves.
    void remove(const std::string& key);
    void clear();

    std::string getContentAsJson() const;
    std::string getSavePath() const;
    void printItemsForDebug() const;

private:
    template <class T>
    T get(const std::string& key, const T& fallback) const;
    void set(const char* setter, const std::string& key, BVUserDataItem item, bool save);
    bool moveDamagedFileAside();

    std::map<std::string, BVUserDataItem> _items;
    /// The file could be neither restored nor moved aside yet, so no save may replace it.
    bool _fileIsDamaged = false;
};
