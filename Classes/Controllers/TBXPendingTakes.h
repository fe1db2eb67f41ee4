#pragma once

#include <string>
#include <vector>

namespace tbx {

/// Takes that the user has chosen to keep, on their way into the recordings. A take leaves the recorder's
/// file as soon as it is claimed, so that the next take cannot touch it, and waits in a folder of its own
/// until it is a recording, whole. Its name, date and length are in its path, so whatever breaks a keep
/// off, a failure or a kill, the take stays with all that its record needs, for the next keep or start.
class PendingTakes {
public:
    /// One claimed take and all that keeping it writes, formed on the engine thread.
    struct Take {
        std::string folder;
        /// In `folder`, named as the recording's audio will be; empty when a claim was broken off.
        std::string audio;
        std::string recordings;
        std::string recordName;
        std::string record;
    };

    /// Engine thread. Moves the recorder's `take` out of its way in two quick steps, which copy nothing and
    /// do not wait for the disk, and gives the claim, or the empty text when the take cannot move and stays
    /// where it was. Whichever name the disk holds after a crash, the take is there; `keep` makes it last.
    static std::string claim(const std::string& take, const std::string& name, float seconds);
    /// Engine thread. Gives a claimed take the name under which it is to be kept; false when it cannot.
    /// As quick as `claim`.
    static bool rename(std::string& claim, const std::string& name);
    /// Engine thread. All claimed takes, oldest first by the order of their claims, not by the clock.
    static std::vector<Take> list();
    /// Engine thread, but not while a keep of it is under way. Lets a claimed take go, with whatever a keep
    /// of it that failed left on its way into the recordings, so that no later keep or start brings it back.
    /// Quick but after such a failure. Whether nothing of it is left.
    static bool discard(const std::string& claim);

    /// Not on the engine thread: makes each take a recording in turn, replacing one of its name. Of the takes
    /// of one name only the newest becomes one, once the older have gone, so that the newest wins also
    /// after failures. Whether the take of `claim` is now one; true without a claim.
    static bool keep(const std::vector<Take>& takes, const std::string& claim = {});
};

}  // namespace tbx
