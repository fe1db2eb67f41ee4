#pragma once

#include <functional>
#include <map>
#include <string>

#include "Manager/TBXGenericComponentCreator.h"
#include "engine/Lifetime.h"

namespace tbx {

class Skin;

/// Holds the skin in use: makes its UI package available, downloading it when needed, and keeps the
/// user's choice. One instance lives as long as the process. Engine thread only.
class SkinsManager {
public:
    static SkinsManager* shared();
    static std::string packageNameOf(const Skin* skin);

    void initialize();
    void initializeDrumsExtensions();

    /// Selects `skin` once its package has loaded, which is at once when it is on the device; a failure
    /// leaves the earlier skin loaded and selected. With `deferred`, a download starts at the next frame.
    /// `progress` gets percent. Both callbacks may be empty, and are dropped when a later change starts
    /// to download the same skin.
    void changeSkin(Skin* skin, bool deferred, const std::function<void(bool)>& done,
                    const std::function<void(float)>& progress);

    /// For when the user has chosen anew: skins that are still on their way arrive on the device, but are
    /// not selected, and their callbacks are dropped. A deferred download that has yet to begin never does.
    void abandonPendingChanges() { _pendingChanges.revoke(); }

    /// The default skin when the stored choice names none; null when the catalog lacks that too.
    Skin* getSelectedSkin() const;
    Skin* getDefaultSkin() const;
    void saveSelectedSkin(const std::string& id);

    const GenericComponentCreator& getComponentCreator() const { return _creator; }

private:
    SkinsManager() { initialize(); }

    bool loadFromDevice(const Skin* skin);
    void select(const Skin* skin);
    void download(Skin* skin, const std::function<void(bool)>& done,
                  const std::function<void(float)>& progress);

    static inline SkinsManager* _instance = nullptr;

    std::string _selectedSkinId;
    /// Kept by name, since a catalog update may rename or delete the selected skin.
    std::string _selectedPackage;
    GenericComponentCreator _creator;
    /// By skin id. A loader has one pair of listeners, so two skins cannot download through the same one.
    std::map<std::string, GenericComponentCreator> _downloads;
    engine::Lifetime _pendingChanges;
};

}  // namespace tbx
