// Lesson packs: their lessons, their previews, the first-open packs and the scores.

#include "API/TBXAPI.h"
#include "Events/TBXEvents.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Parsers/TBXFetchResponseJSONParser.h"
#include "brenlib/Managers/BVUserData.h"
#include "brenlib/Misc/BVDebug.h"
#include "brenlib/Misc/BVDirectory.h"
#include "brenlib/Misc/BVFile.h"
#include "brenlib/Misc/BVJson.h"
#include "brenlib/Misc/BVPath.h"
#include "brenlib/Network/BVPackage.h"

namespace tbx {
namespace {

// Keeps lesson packs current, unpacks the first-open ones and records the scores. A fetched answer
// goes from getLessonsInfo to storeLessons, which parses it into the pack, clears the pending
// update and saves the catalog. First-open packs take a separate path, from the assets through a
// folder on the device to the same lessons parser. Scores live in the user's data under a key such
// as LESSONS_abc_0, for the first lesson of pack "abc", and a lesson without an entry is locked.
std::string scoreKey(const DrumClass* pack, int index) {
    return "LESSONS_" + pack->getId() + "_" + std::to_string(index);
}

}  // namespace

void PadsAppManager::updateDownloadedLessons() {
    for (DrumClass* pack : getDatabase()->getLessons()) {
        // The track of lesson 0 stands for the whole pack; the other lessons are not checked.
        pack->setIsDownloaded(BVFile::exists(getPathResolver()->getLessonTrackPath(pack, 0, false)));
        updateLessonsPreview(pack);
    }
}

void PadsAppManager::updateLessonsPreview(DrumClass* pack) {
    const std::string path =
        BVDirectory::getFullPathForFileName(getPathResolver()->getLessonPreviewPath(pack));
    // When the file is missing, the pack keeps whatever preview it had.
    if (BVFile::exists(path)) pack->setPreview(BVDeviceSound::create(pack->getName() + " PREVIEW", path));
}

engine::HttpRequest* PadsAppManager::getLessonsInfo(DrumClass* pack, const std::function<void(bool)>& done) {
    BVDebug::log(BV_TAG, "BEGIN", true);
    const auto finish = [done, tag = BV_TAG](bool succeeded) {
        if (!succeeded) BVDebug::log(tag, "END: FAILED UPDATING CLASS LESSON!", true);
        if (done) done(succeeded);
    };
    // No request is made for a null pack, which reports failure, or for a pack that has lessons
    // and no pending update, which reports success. A pack without lessons is fetched even if no
    // update is pending.
    if (!pack || (!pack->getClasses().empty() && !pack->needsLessonUpdate())) {
        finish(pack != nullptr);
        return nullptr;
    }

    if (pack->needsLessonUpdate()) BVDebug::log(BV_TAG, "BEGIN: UPDATING CLASS LESSON", true);
    // The RefPtr keeps the pack alive until the answer arrives, even if the catalog drops it
    // meanwhile. An answer that cannot be parsed reaches done as false, just like a failed
    // request.
    return static_cast<API*>(getApi())->getLessonsInfo(
        pack->getId(),
        [this, finish, kept = engine::RefPtr(pack)](const auto& json) { finish(storeLessons(kept, json)); },
        [finish] { finish(false); });
}

bool PadsAppManager::storeLessons(DrumClass* pack, const BVJson::Value& json) {
    if (!getLessonsParser()->parseLessons(pack, json)) return false;
    // Comes after the parse has succeeded, so that a bad answer leaves the update pending and the
    // lessons are fetched again next time.
    setLessonHasUpdated(pack, DrumClass::LESSONS);
    getDatabase()->addOrUpdateLessons(pack);
    saveDatabase();
    if (pack->needsLessonUpdate()) BVDebug::log(BV_TAG, "END: UPDATING CLASS LESSON", true);
    return true;
}

void PadsAppManager::setLessonHasUpdated(DrumClass* pack, uint32_t mask) {
    // Avoids a save when there is nothing to clear. Otherwise just the masked bits go: pending
    // bits 11 with mask 01 leave 10.
    if ((pack->getUpdate() & mask) == 0) return;
    pack->setUpdate(pack->getUpdate() & ~mask);
    saveDatabase();
}

void PadsAppManager::loadFirstOpenLessons() {
    BVJson::Document document;
    if (!BVJson::parseFile(getPathResolver()->getInitialFirstOpenResourcePath(), document)) return;
    const auto* response = static_cast<FetchResponse*>(getFetchParser()->parse(document));
    getDatabase()->updateFirstOpen(response->classes);
}

void PadsAppManager::loadFirstOpenLesson(DrumClass* pack) {
    const std::string folder = getPathResolver()->getFirstOpenLessonPath(pack);
    const std::string file = BVPath::join(folder, "class.json");
    const std::string asset = getPathResolver()->getInitialFirstOpenLessonPackPath(pack);
    // class.json marks a pack as unpacked, so a later call skips the install. An empty folder path
    // counts as a failure before any file is touched.
    const bool unpacked = !folder.empty() && (BVFile::exists(file) || BVPackage::install(asset, folder));

    BVJson::Document document;
    // The order matters: the file is parsed only once unpacked, and the lessons only from a valid
    // document. On failure the pack is not marked as downloaded.
    if (!unpacked || !BVJson::parseFile(file, document) ||
        !getLessonsParser()->parseLessons(pack, document)) {
        return BVDebug::error(BV_TAG, "Could not load the first-open pack " + pack->getName(), true);
    }
    pack->setIsDownloaded(true);
    getDatabase()->addOrUpdateFirstOpenLesson(pack);
}

void PadsAppManager::deleteFirstOpen() {
    BVDirectory::remove(getPathResolver()->getFirstOpenRootPath());
}

float PadsAppManager::getDrumLessonScore(DrumClass* pack, int index) const {
    // The default doubles as the locked state, so there is no separate flag for unlocking.
    return _userData->getFloat(scoreKey(pack, index), kLockedScore);
}

void PadsAppManager::scoreDrumLesson(DrumClass* pack, int index, float score) {
    const float best = getDrumLessonScore(pack, index);
    if (score > best) {
        _userData->setFloat(scoreKey(pack, index), score, true);
        // Tests the score from before the store. Going from 60 to 80 saves and posts; going from
        // locked to 0 saves silently; repeating 80 does neither.
        if (best != kLockedScore) BVEventBus::shared()->post(Event::LessonCompleted{});
    }
}

bool PadsAppManager::isDrumLessonUnlocked(DrumClass* pack, int index) const {
    // Exact comparison works here because a missing entry yields this very constant, not a
    // computed value.
    return getDrumLessonScore(pack, index) != kLockedScore;
}

void PadsAppManager::unlockDrumLesson(DrumClass* pack, int index) {
    // Storing 0 beats the locked score of -1, which is what unlocks the lesson. The check keeps
    // the call from touching a lesson that is already open.
    if (!isDrumLessonUnlocked(pack, index)) scoreDrumLesson(pack, index, 0);
}

int PadsAppManager::getNumberOfLessonsCompleted(DrumClass* pack) const {
    int completed = 0;
    // Stops at the first locked lesson, whatever follows it. Scores of 90, 50, 80, locked, 95 give
    // 2: the 50 is below the passing score, and the 95 is not reached.
    for (int index = 0; index < pack->getNumberOfClasses() && isDrumLessonUnlocked(pack, index); ++index) {
        if (getDrumLessonScore(pack, index) >= kPassingScore) ++completed;
    }
    return completed;
}

}  // namespace tbx
