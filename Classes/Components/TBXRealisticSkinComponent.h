#pragma once

#include <string>

#include "ui/Loader.h"

namespace tbx {

/// The class of every loader in the app. It also takes "http" addresses: such a picture is downloaded
/// once and read from the writable folder's "images/" from then on.
class RealisticSkinComponent : public ui::Loader {
public:
    ~RealisticSkinComponent() override;

protected:
    void loadExternal() override;
    void onPropertyChanged(ui::Property property) override;

private:
    void showCached(const std::string& path);
    void download(const std::string& address, const std::string& path);
    void dropPendingDownload();

    /// The handler id of the download that this loader waits for; empty for none.
    std::string _pendingDownload;
};

}  // namespace tbx
