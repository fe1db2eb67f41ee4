#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// Files that belong together, as those of a zip package do. They mark content as being on the device,
/// so they must never arrive in part.
class BVPackage {
public:
    /// Adds the archive's files to `folder`, replacing those of the same name and keeping the
    /// others. On failure the folder holds the files that it held before; should even that fail, the
    /// installation stays, as one that a kill broke off does, for the next start to complete, unless
    /// `discardFailed` takes it back first. Installations of one folder that broke off earlier land first,
    /// and when one cannot, this fails. An archive fails, before any file is written, that has more entries
    /// than the build allows or would unpack to more than `maxUnpackedBytes` (each file counting
    /// `BVZip::kEntryCostBytes` besides its own), and so does one that lacks one of the `required` files,
    /// named by their paths in the archive. It can take long: not on the engine thread, but for small
    /// assets. Once `cancelled` holds, an installation that has not begun to move files into place fails.
    static bool install(const std::string& archivePath, const std::string& folder,
                        const std::vector<std::string>& required = {},
                        const std::atomic<bool>* cancelled = nullptr);
    /// The same with the files that `write` puts into the empty folder that it is given. On failure,
    /// `takeBack` may move out what `write` moved in, before that folder goes.
    static bool installFiles(const std::function<bool(const std::string& staging)>& write,
                             const std::string& folder,
                             const std::function<void(const std::string& staging)>& takeBack = {});

    /// Takes back each installation into `folder` whose failure could not be taken back and that brings
    /// `file`, a second name of one of its files, so that nothing completes it: as far as it can now, and the
    /// rest at the next installation of the folder or the next start, before any later one lands. Those
    /// that a kill broke off, and the others, stay to be completed. Whether nothing of them is left. Not on
    /// the engine thread, but for a small installation.
    static bool discardFailed(const std::string& folder, const std::string& file);

    /// The build's limit, until a test sets another. Any thread.
    static uint64_t maxUnpackedBytes();
    static void setMaxUnpackedBytes(uint64_t bytes);

    /// Completes the installations that a kill or a power cut has broken off, oldest first, and takes back
    /// those discarded, and empties the temporary folder of all else: quickly, as a kill may have left a
    /// large package half unpacked, whose files a worker removes. An installation that cannot land now
    /// stays for the next start, and so do the later ones of its folder, which must not be overtaken. At the
    /// start, before anything is downloaded.
    static void finishInterrupted();
};
