#include "Controllers/TBXPendingTakes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <utility>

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
/// "20261229171502": the local time of the claim, which gives the record its date.
constexpr size_t kTimestampLength = 14;
constexpr int kSequenceDigits = 10;

/// "<sequence>-<timestamp>-<whole seconds>". The sequence orders the claims of one device: one more than the
/// highest that a waiting take bears, so it grows whatever the clock does. The timestamp is the save's,
/// and its date the record's, also when the take is kept only at a later start. Older builds wrote
/// "<timestamp>-<claim of that run>-<whole seconds>", which are older than all numbered ones and ordered by
/// what they say.
struct ClaimFolder {
    /// 0 for the names of older builds.
    uint64_t sequence = 0;
    std::string timestamp;
    int seconds = 0;

    static std::string nameFor(uint64_t sequence, float seconds) {
        char counted[24];
        std::snprintf(counted, sizeof counted, "%0*llu", kSequenceDigits,
                      static_cast<unsigned long long>(sequence));
        return std::string(counted) + "-" + BVDateTimeFormatter::timestamp() + "-" +
               std::to_string(static_cast<int>(std::max(seconds, 0.0f)));
    }

    static ClaimFolder parse(const std::string& name) {
        ClaimFolder folder;
        const size_t firstDash = name.find('-');
        const size_t lastDash = name.rfind('-');
        if (firstDash == std::string::npos) return folder;
        std::from_chars(name.data() + lastDash + 1, name.data() + name.size(), folder.seconds);
        if (firstDash == kTimestampLength) {
            folder.timestamp = name.substr(0, kTimestampLength);
            return folder;
        }
        std::from_chars(name.data(), name.data() + firstDash, folder.sequence);
        folder.timestamp = name.substr(firstDash + 1, lastDash - firstDash - 1);
        return folder;
    }

    /// As `BVDateTimeFormatter::currentDate` writes it, which only a damaged name lacks.
    std::string date() const {
        if (timestamp.size() != kTimestampLength) return BVDateTimeFormatter::currentDate();
        return timestamp.substr(0, 4) + "-" + timestamp.substr(4, 2) + "-" + timestamp.substr(6, 2);
    }
};

/// The folders of the waiting takes, oldest first.
std::vector<std::string> claimFolders() {
    std::vector<std::string> folders;
    const std::string root = PathResolver::current()->getSavingTakesFolderPath();
    for (const std::string& entry : engine::FileUtils::shared().listFiles(root)) {
        if (entry.ends_with('/')) folders.push_back(entry.substr(0, entry.size() - 1));
    }
    const auto age = [](const std::string& folder) {
        const std::string name = BVPath::lastComponent(folder);
        return std::pair(ClaimFolder::parse(name).sequence, name);
    };
    std::ranges::sort(folders, [&](const std::string& a, const std::string& b) { return age(a) < age(b); });
    return folders;
}

/// Nothing else needs to be stored: only the takes that wait are ever compared.
uint64_t nextSequence() {
    uint64_t highest = 0;
    for (const std::string& folder : claimFolders())
        highest = std::max(highest, ClaimFolder::parse(BVPath::lastComponent(folder)).sequence);
    return highest + 1;
}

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

bool isSameRecording(const PendingTakes::Take& a, const PendingTakes::Take& b) {
    return !a.audio.empty() && !b.audio.empty() &&
           BVPath::lastComponent(a.audio) == BVPath::lastComponent(b.audio);
}

/// Whether the take is gone: the folder, or at least its audio, without which nothing can bring it back.
bool drop(const PendingTakes::Take& take) {
    return BVDirectory::remove(take.folder) || take.audio.empty() || !BVFile::exists(take.audio);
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
    const std::string folder = BVPath::join(PathResolver::current()->getSavingTakesFolderPath(),
                                            ClaimFolder::nameFor(nextSequence(), seconds));
    const std::string claimed = BVPath::join(folder, name + kAudioExtension);
    if (BVDirectory::create(folder) && engine::FileUtils::shared().renameFileUnsynced(take, claimed))
        return claimed;
    BVDirectory::remove(folder);
    return {};
}

bool PendingTakes::rename(std::string& claim, const std::string& name) {
    const std::string renamed = BVPath::join(BVPath::removeLastComponent(claim), name + kAudioExtension);
    if (renamed != claim && !engine::FileUtils::shared().renameFileUnsynced(claim, renamed)) return false;
    claim = renamed;
    return true;
}

std::vector<PendingTakes::Take> PendingTakes::list() {
    std::vector<Take> takes;
    for (const std::string& folder : claimFolders()) takes.push_back(takeIn(folder));
    return takes;
}

bool PendingTakes::discard(const std::string& claim) {
    const bool leftNothing =
        BVPackage::discardFailed(PathResolver::current()->getRecordingsFolderPath(), claim);
    return (BVDirectory::remove(BVPath::removeLastComponent(claim)) || !BVFile::exists(claim)) && leftNothing;
}

// A take becomes a recording only once every older take of its name has gone, since an older one that stayed
// would replace it at the next keep. The newest of a name is the only one kept; the others it drops.
bool PendingTakes::keep(const std::vector<Take>& takes, const std::string& claim) {
    // The claim moved without waiting for the disk; it lasts from here on, whatever stops the keep.
    if (!claim.empty()) engine::FileUtils::shared().syncFolder(BVPath::removeLastComponent(claim));
    bool claimKept = claim.empty();
    for (auto take = takes.begin(); take != takes.end(); ++take) {
        const auto sameRecording = [&](const Take& other) { return isSameRecording(*take, other); };
        const bool superseded = std::any_of(std::next(take), takes.end(), sameRecording);
        const bool kept = !superseded && std::all_of(takes.begin(), take, [&](const Take& older) {
            return !sameRecording(older) || drop(older);
        }) && keepOne(*take);
        if (take->audio == claim) claimKept = kept;
    }
    return claimKept;
}

}  // namespace tbx
