/*
 * Gives the shell tests short ways to the seed catalog and to the journal. The ids name entries of
 * that catalog, and the accessors ask the running app on each call, so they need a launched app
 * and hold nothing across a restart.
 */
#pragma once

#include <string>
#include <vector>

#include "support/ProductTest.h"
#include "support/TestServer.h"

/// The whole app, and what its tests know of the seed catalog.
class ShellTest : public support::ProductTest {
protected:
    using Texts = std::vector<std::string>;

    static constexpr char kDefaultKit[] = "dP9aclVGZoCOWFFeuGhk";
    static constexpr char kOtherKit[] = "lcdHIXNgwERhEieBwjt7";
    static constexpr char kDefaultTrack[] = "tzZKUypovJlHIbewIs8U";
    static constexpr char kOtherTrack[] = "1GOzOH5fBNezT1S4FHFY";
    static constexpr char kPack[] = "course-first-beats";

    static tbx::DBManager& db() { return *app().getDatabase(); }
    static tbx::PathResolver& paths() { return *app().getPathResolver(); }
    // The cast is unchecked: the id must belong to a PadsKit. A null kit stays null.
    static tbx::PadsKit* kit(const std::string& id) { return static_cast<tbx::PadsKit*>(db().getKit(id)); }
    static tbx::DrumClass* pack() { return db().getDrumLessons(kPack); }
    static bool exists(const std::string& path) { return files().isFileExist(path); }

    /// One parameter of each journalled entry of that service and name.
    Texts journalled(const std::string& service, const std::string& name,
                     const std::string& parameter) const {
        Texts values;
        // Repeated entries are kept, so comparing the result with a list of one value also proves
        // that there was a single entry.
        for (auto& entry : journal().find(service, name)) values.push_back(entry.params[parameter]);
        return values;
    }
};
