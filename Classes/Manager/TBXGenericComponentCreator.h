#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class BVDownloader;
class BVFairyComponent;

namespace ui {
class Component;
}

namespace tbx {

/// Loads UI packages that arrive at run time from one folder, and has the toolkit build their
/// components as our own classes. It must outlive its downloads. Engine thread only.
class GenericComponentCreator {
public:
    /// Component names, each with what makes its instances.
    using Extensions = std::vector<std::pair<std::string, std::function<ui::Component*()>>>;

    GenericComponentCreator();

    /// They apply to the packages that are loaded from now on.
    void registerPackageExtensions(const Extensions& extensions) { _extensions = extensions; }
    /// `folder` lies in the writable folder, or with `asIs` among the assets.
    void changePackageFolder(const std::string& folder, bool asIs);

    bool loadPackage(const std::string& name);
    /// Loads a package after copying its missing files out of the assets' "initial/".
    bool importPackage(const std::string& name, int atlasCount);
    void removePackage(const std::string& name);
    bool isPackageLoaded(const std::string& name) const;

    std::string getComponentURL(const std::string& package, const std::string& component) const;
    /// Null when the package is not loaded.
    BVFairyComponent* createDynamicComponent(const std::string& package, const std::string& component) const;

    /// The next download to end calls the listeners that are set by then, and clears them.
    GenericComponentCreator& setDownloadFinishedListener(std::function<void(bool)> listener);
    /// In percent.
    GenericComponentCreator& setDownloadProgressListener(std::function<void(float)> listener);
    /// Fetches a zip and unpacks it into the package folder.
    void downloadPackage(const std::string& url);

private:
    void copyFromAssets(const std::string& name, int atlasCount);
    void finishDownload(bool ok);

    Extensions _extensions;
    std::map<std::string, bool> _packageStates;
    std::string _packagePath;
    BVDownloader* _downloader;
    std::function<void(bool)> _downloadFinishedListener;
    std::function<void(float)> _downloadProgressListener;
};

}  // namespace tbx
