#include "Controllers/TBXPendingTakes.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "Database/TBXPathResolver.h"
#include "Model/TBXSoundFile.h"
#include "Parsers/TBXRecordingParser.h"
#include "brenlib/Misc/BVDateTimeFormatter.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Network/BVPackage.h"
#include "engine/FileUtils.h"

namespace tbx {
namespace {

constexpr const char* kAudioExtension = ".flac";
/// "20261229171502": when it was claimed, which sorts the claims of one device.
constexpr size_t kTimestampLength = 14;

/// "<timestamp>-<claim of this run>-<whole seconds>". The timestamp is the save's, and its date the
/// record's, also when the take is kept only at a later start.
struct ClaimFolder {
    std::string timestamp;
    int seconds = 0;

    static std::string nameFor(float seconds) {
        static unsigned claims = 0;
        char counted[16];
        std::snprintf(counted, sizeof counted, "%06u", ++claims);
        return BVDateTimeFormatter::timestamp() + "-" + counted + "-" +
               std::to_string(static_cast<int>(std::max(seconds, 0.0f)));
    }

    static ClaimFolder parse(const std::string& name) {
        ClaimFolder folder;
        const size_t lastDash = name.rfind('-');
        if (name.size() < kTimestampLength || lastDash == std::string::npos) return folder;
        folder.timestamp = name.substr(0, kTimestampLength);
        std::from_chars(name.data() + lastDash + 1, name.data() + name.size(), folder.seconds);
        return folder;
    }

    /// As `BVDateTimeFormatter::currentDate` writes it, which only a damaged name lacks.
    std::string date() const {
        if (timestamp.size() != kTimestampLength) return BVDateTimeFormatter::currentDate();
        return timestamp.substr(0, 4) + "-" + timestamp.substr(4, 2) + "-" + timestamp.substr(6, 2);
    }
};

bool isAudio(const std::string& path) {
    return engine::FileUtils::getFileExtension(path) == kAudioExtension;
}

PendingTakes::Take takeIn(const std::string& folder) {
    const PathResolver* paths = PathResolver::current();
    PendingTakes::Take take{folder, {}, paths->getRecordingsFolderPath(), {}, {}};
    for (const std::string& path : engine::FileUtils::shared().listFiles(folder)) {
        if (isAudio(path)) take.audio = path;
    }
    if (take.audio.empty()) return take;

    const std::string name = BVPath::fileNameWithoutExtension(take.audio);
    const ClaimFolder claim = ClaimFolder::parse(BVPath::lastComponent(folder));
    auto* recording = engine::create<SoundFile>();
    recording->setName(name);
    recording->setFilePath(paths->getRecordingFilePath(name, kAudioExtension));
    recording->setDate(claim.date());
    recording->setDuration(BVDateTimeFormatter::fromMillis(static_cast<float>(claim.seconds)));
    BVJson::Document document = BVJson::document();
    take.recordName = BVPath::lastComponent(paths->getRecordingJsonPath(name));
    take.record = BVJson::toString(RecordingParser().toJson(recording, document));
    return take;
}

bool isKeptAlready(const std::string& audio, const std::string& recording) {
    std::error_code eitherIsMissing;
    return std::filesystem::equivalent(audio, recording, eitherIsMissing);
}

/// The take keeps its place until the recording is whole: the recording's audio is a second name of it.
bool keepOne(const PendingTakes::Take& take) {
    if (take.audio.empty()) {
        BVDirectory::remove(take.folder);
        return false;
    }
    const std::string audioName = BVPath::lastComponent(take.audio);
    const std::string recording = BVPath::join(take.recordings, audioName);
    // An earlier keep, queued before this one, has taken it.
    if (!BVFile::exists(take.audio)) return BVFile::exists(recording);
    if (isKeptAlready(take.audio, recording)) {
        BVDirectory::remove(take.folder);
        return true;
    }
    const auto write = [&](const std::string& staging) {
        return BVFile::writeString(take.record, BVPath::join(staging, take.recordName)) &&
               engine::FileUtils::shared().linkFile(take.audio, BVPath::join(staging, audioName));
    };
    if (!BVPackage::installFiles(write, take.recordings)) return false;
    // What this leaves, the next keep finds kept already.
    BVDirectory::remove(take.folder);
    return true;
}

}  // namespace

std::string PendingTakes::claim(const std::string& take, const std::string& name, float seconds) {
    const std::string folder =
        BVPath::join(PathResolver::current()->getSavingTakesFolderPath(), ClaimFolder::nameFor(seconds));
    const std::string claimed = BVPath::join(folder, name + kAudioExtension);
    if (BVDirectory::create(folder) && engine::FileUtils::shared().renameFile(take, claimed)) return claimed;
    BVDirectory::remove(folder);
    return {};
}

bool PendingTakes::rename(std::string& claim, const std::string& name) {
    const std::string renamed = BVPath::join(BVPath::removeLastComponent(claim), name + kAudioExtension);
    if (renamed != claim && !engine::FileUtils::shared().renameFile(claim, renamed)) return false;
    claim = renamed;
    return true;
}

std::vector<PendingTakes::Take> PendingTakes::list() {
    std::vector<Take> takes;
    const std::string root = PathResolver::current()->getSavingTakesFolderPath();
    for (const std::string& entry : engine::FileUtils::shared().listFiles(root)) {
        if (entry.ends_with('/')) takes.push_back(takeIn(entry.substr(0, entry.size() - 1)));
    }
    return takes;
}

bool PendingTakes::keep(const std::vector<Take>& takes, const std::string& claim) {
    bool claimKept = claim.empty();
    for (const Take& take : takes) {
        const bool kept = keepOne(take);
        if (take.audio == claim) claimKept = kept;
    }
    return claimKept;
}

}  // namespace tbx
