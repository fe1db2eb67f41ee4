#include "brenlib/Managers/BVUserData.h"

#include "brenlib/Misc/BVCrypto.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVJson.h"
#include "engine/FileUtils.h"

namespace {

constexpr const char* kTag = "BVUserData";
constexpr const char* kFileName = "user_data.dat";
constexpr const char* kDamagedSuffix = ".bad";

}  // namespace

BVUserData* BVUserData::shared() {
    static auto* const instance = new BVUserData;
    return instance;
}

BVUserData::~BVUserData() {
    save();
    BVDebug::log(kTag, "Release");
}

void BVUserData::initialize() {
    restore();
}

void BVUserData::restore() {
    BVDebug::verb(kTag, "Restore from file.");
    std::string json;
    BVCrypto::decrypt(BVFile::readString(getSavePath()), json);
    _fileIsDamaged = !restore(json) && BVFile::exists(getSavePath());
    if (_fileIsDamaged) moveDamagedFileAside();
}

bool BVUserData::restore(const std::string& json) {
    rapidjson::Document document;
    if (!BVJson::parse(json, document) || !document.IsObject()) {
        BVDebug::log(kTag, "Not restored because no file with saved data was found.");
        return false;
    }
    _items.clear();
    for (const auto& [name, stored] : document.GetObject()) {
        _items[{name.GetString(), name.GetStringLength()}] = BVUserDataItem(stored);
    }
    BVDebug::log(kTag, std::to_string(document.MemberCount()) + " keys restored.");
    return true;
}

bool BVUserData::moveDamagedFileAside() {
    const std::string path = getSavePath();
    _fileIsDamaged =
        BVFile::exists(path) && !engine::FileUtils::shared().renameFile(path, path + kDamagedSuffix);
    return !_fileIsDamaged;
}

bool BVUserData::save() {
    BVDebug::verb(kTag, "Save to file.");
    if (_fileIsDamaged && !moveDamagedFileAside()) return false;
    std::string cipher;
    return BVCrypto::encrypt(getContentAsJson(), cipher) && BVFile::writeString(cipher, getSavePath());
}

template <class T>
T BVUserData::get(const std::string& key, const T& fallback) const {
    const auto item = _items.find(key);
    const T* value = item == _items.end() ? nullptr : std::get_if<T>(&item->second.getContent());
    return value ? *value : fallback;
}

bool BVUserData::getBool(const std::string& key, bool fallback) const {
    return get(key, fallback);
}

int BVUserData::getInt(const std::string& key, int fallback) const {
    return get(key, fallback);
}

float BVUserData::getFloat(const std::string& key, float fallback) const {
    return get(key, fallback);
}

std::int64_t BVUserData::getInt64(const std::string& key, std::int64_t fallback) const {
    return get(key, fallback);
}

std::string BVUserData::getString(const std::string& key, const std::string& fallback) const {
    return get(key, fallback);
}

void BVUserData::set(const char* setter, const std::string& key, BVUserDataItem item, bool save) {
    BVDebug::verb(kTag, setter + key + " = " + item.valueAsString());
    _items[key] = std::move(item);
    onSetValue(save);
}

void BVUserData::setBool(const std::string& key, bool value, bool save) {
    set("setBool ", key, BVUserDataItem(value), save);
}

void BVUserData::setInt(const std::string& key, int value, bool save) {
    set("setInt ", key, BVUserDataItem(value), save);
}

void BVUserData::setFloat(const std::string& key, float value, bool save) {
    set("setFloat ", key, BVUserDataItem(value), save);
}

void BVUserData::setInt64(const std::string& key, std::int64_t value, bool save) {
    set("setInt64 ", key, BVUserDataItem(value), save);
}

void BVUserData::setString(const std::string& key, const std::string& value, bool save) {
    set("setString ", key, BVUserDataItem(value), save);
}

void BVUserData::onSetValue(bool save) {
    if (save) this->save();
}

bool BVUserData::hasKey(const std::string& key) const {
    return _items.contains(key);
}

void BVUserData::remove(const std::string& key) {
    BVDebug::verb(kTag, "Remove " + key);
    _items.erase(key);
}

void BVUserData::clear() {
    _items.clear();
}

std::string BVUserData::getContentAsJson() const {
    rapidjson::Document document = BVJson::document();
    for (const auto& [key, item] : _items) BVJson::set(document, key, item.toJson(document));
    return BVJson::toString(document);
}

std::string BVUserData::getSavePath() const {
    return BVFile::getWritablePath(kFileName);
}

void BVUserData::printItemsForDebug() const {
    BVDebug::log(kTag, "Current state (" + std::to_string(_items.size()) + " keys):");
    for (const auto& [key, item] : _items) BVDebug::log(kTag, key + " = " + item.valueAsString());
}
