#include "Downloaders/TBXKitDownloader.h"

#include "Database/TBXPathResolver.h"
#include "Model/TBXPadsKit.h"
#include "brenlib/Misc/BVPath.h"

namespace tbx {

// A kit without its pads cannot be opened, so a package that lacks them has failed.
void KitDownloader::download(PadsKit* kit) {
    const auto markKit = [kit = engine::RefPtr<PadsKit>(kit)] {
        kit->setIsDownloaded(true);
        kit->setSelected(true);
    };
    const PathResolver* paths = PathResolver::current();
    BVDownloader::shared()->downloadZipFolder(
        paths->getDownloadUrl(kit), paths->getKitPath(kit),
        onSuccess("Download/Unzip success kit: " + kit->getName(), markKit),
        onError("Download/Unzip(KIT) Error code: ", " kit: " + kit->getName()), onProgress(),
        {BVPath::lastComponent(paths->getPadsFilePath(kit))});
}

}  // namespace tbx
