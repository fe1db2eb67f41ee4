#include "engine/RasteriserThreads.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace engine {
namespace {

/// How Mesa's software rasteriser names its threads, as the kernel shows them.
constexpr std::string_view kRasteriserThreadName = "llvmpipe-";
/// Where the software rasteriser reads its number of threads when it starts.
constexpr const char* kRasteriserThreadsSetting = "LP_NUM_THREADS";
/// One for the sound server's thread that takes our blocks, one for the engine thread that hears the touches,
/// and one for whatever else the desktop wakes meanwhile: the display server, a recorder.
constexpr int kCoresLeftToOthers = 3;
constexpr int kLowestNiceness = 19;

int coresOfThisProcess() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return CPU_COUNT(&cores);
    return static_cast<int>(std::thread::hardware_concurrency());
}

bool isRasteriserThread(const std::filesystem::path& task) {
    std::string name;
    std::getline(std::ifstream(task / "comm"), name);
    return name.starts_with(kRasteriserThreadName);
}

}  // namespace

void leaveCoresToTheSound() {
    if (std::getenv(kRasteriserThreadsSetting)) return;
    const int threads = std::max(1, coresOfThisProcess() - kCoresLeftToOthers);
    setenv(kRasteriserThreadsSetting, std::to_string(threads).c_str(), 0);
}

int yieldRasteriserThreads() {
    int found = 0, lowest = 0;
    std::error_code error;
    // Threads come and go meanwhile: a listing that fails part of the way ends the look.
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error)) {
        if (!isRasteriserThread(task->path())) continue;
        ++found;
        // A thread's id is the name of its folder.
        const auto thread = static_cast<id_t>(std::atol(task->path().filename().c_str()));
        if (setpriority(PRIO_PROCESS, thread, kLowestNiceness) == 0) ++lowest;
    }
    if (found > 0) {
        std::fprintf(stderr,
                     "zembrak: the software rasteriser draws on %d threads of %d cores, %d of them now at the "
                     "lowest priority\n",
                     found, coresOfThisProcess(), lowest);
    }
    return found;
}

}  // namespace engine
