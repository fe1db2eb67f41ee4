#include "engine/RasteriserThreads.h"

#include <sched.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

/// How Mesa's software rasteriser names its threads, as the kernel shows them.
constexpr std::string_view kRasteriserThreadName = "llvmpipe-";
/// Where the idle class is refused, the lowest priority of the ordinary class will do.
constexpr int kLowestNiceness = 19;

enum class Yielded { Idle, Lowest, Not };

bool isRasteriserThread(const std::filesystem::path& task) {
    std::string name;
    std::getline(std::ifstream(task / "comm"), name);
    return name.starts_with(kRasteriserThreadName);
}

Yielded yieldThread(pid_t thread) {
    const sched_param parameters{.sched_priority = 0};
    if (sched_setscheduler(thread, SCHED_IDLE, &parameters) == 0) return Yielded::Idle;
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(thread), kLowestNiceness) == 0) return Yielded::Lowest;
    return Yielded::Not;
}

}  // namespace

int yieldRasteriserThreads() {
    int found = 0, idle = 0, lowest = 0;
    std::error_code error;
    // Threads come and go meanwhile: a listing that fails part of the way ends the look.
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error)) {
        if (!isRasteriserThread(task->path())) continue;
        ++found;
        // A thread's id is the name of its folder.
        switch (yieldThread(static_cast<pid_t>(std::atol(task->path().filename().c_str())))) {
            case Yielded::Idle: ++idle; break;
            case Yielded::Lowest: ++lowest; break;
            case Yielded::Not: break;
        }
    }
    if (found > 0) {
        std::fprintf(
            stderr,
            "zembrak: the software rasteriser draws on %d threads: %d now at idle priority, %d at the "
            "lowest, below the sound and the engine\n",
            found, idle, lowest);
    }
    return found;
}

}  // namespace engine
