/*
 * Starts two kinds of transfer for a lesson pack, the zipped package and the preview sound, and
 * ties to each what has to change once it succeeds. The reporters inherited from the base class
 * wrap that step, so the pack and the app manager are up to date before the success listener hears
 * of it.
 */
#include "Downloaders/TBXClassesDownloader.h"

#include "Database/TBXPathResolver.h"
#include "Manager/TBX/TBXPadsAppManager.h"
#include "Model/TBXDrumClass.h"
#include "brenlib/Misc/BVPath.h"

namespace tbx {

// A course counts as on the device by its first lesson's sound, so a package without it has failed.
void ClassesDownloader::download(DrumClass* pack) {
    // The counted reference keeps the pack alive until the transfer ends, even if the caller has
    // let go of it.
    const auto markPack = [pack = engine::RefPtr<DrumClass>(pack)] {
        pack->setIsDownloaded(true);
        PadsAppManager::shared()->setLessonHasUpdated(pack.get(), DrumClass::PACKAGE);
    };
    const PathResolver* paths = PathResolver::current();
    BVDownloader::shared()->downloadZipFolder(
        paths->getDownloadUrl(pack), paths->getDrumClassesPath(pack),
        onSuccess("Download/Unzip success classes: " + pack->getName(), markPack),
        onError("Download/Unzip(CLASS) Error code: ", " kit: " + pack->getName()), onProgress(),
        {BVPath::lastComponent(paths->getLessonTrackPath(pack, 0, false))});
}

void ClassesDownloader::downloadPreview(DrumClass* pack) {
    const auto attachPreview = [pack = engine::RefPtr<DrumClass>(pack)] {
        PadsAppManager::shared()->updateLessonsPreview(pack.get());
    };
    BVDownloader::shared()->downloadSound(
        pack->getPreviewUrl(), PathResolver::current()->getLessonPreviewPath(pack),
        onSuccess("Download/Unzip success class preview: " + pack->getName(), attachPreview),
        onError("Download/Unzip(CLASS_PREVIEW) Error code: ", " kit: " + pack->getName()), onProgress());
}

}  // namespace tbx
