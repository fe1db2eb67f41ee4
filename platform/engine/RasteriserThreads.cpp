#include "engine/RasteriserThreads.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
/// The longest that the kernel lets an ordinary thread ask for.
constexpr std::uint64_t kLongestSliceNanoseconds = 100'000'000;
/// Often enough to follow a program that starts or stops; the kernel counts busy time in hundredths of a
/// second, so a shorter look would count a core's work in few steps.
constexpr RasteriserThreads::Clock::duration kLookInterval = std::chrono::milliseconds(250);
/// A second of looks that would all let the rasteriser widen before it does.
constexpr int kLooksBeforeWidening = 4;

std::vector<int> allowedCores() {
    std::vector<int> found;
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return found;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &cores)) found.push_back(core);
    }
    return found;
}

int coresOfThisProcess() {
    const std::size_t cores = allowedCores().size();
    return cores > 0 ? static_cast<int>(cores) : static_cast<int>(std::thread::hardware_concurrency());
}

/// What the kernel takes in `sched_setattr`, as its manual gives it; the C library has no call for it here.
struct SchedulingAttributes {
    std::uint32_t size = sizeof(SchedulingAttributes);
    std::uint32_t policy = SCHED_OTHER;
    std::uint64_t flags = 0;
    std::int32_t niceness = 0;
    std::uint32_t priority = 0;
    /// For an ordinary thread, the slice that it asks for: how long it may run before a thread that wakes
    /// with a shorter one is put on its core in its place.
    std::uint64_t runtime = 0;
    std::uint64_t deadline = 0;
    std::uint64_t period = 0;
};

/// Puts a thread at the lowest priority of the ordinary class and gives it the longest slice. A priority
/// counts only within the process's group, but the kernel puts a thread that wakes with a shorter slice than
/// the running one's on that core at once, whatever the groups; with the same slice it waits for the rest of
/// the running one's. A kernel without slices of a thread's own takes only the priority.
bool yieldToWakingThreads(pid_t thread) {
    SchedulingAttributes attributes{.niceness = kLowestNiceness, .runtime = kLongestSliceNanoseconds};
    if (syscall(SYS_sched_setattr, thread, &attributes, 0) == 0) return true;
    return setpriority(PRIO_PROCESS, static_cast<id_t>(thread), kLowestNiceness) == 0;
}

bool isRasteriserThread(const std::filesystem::path& task) {
    std::string name;
    std::getline(std::ifstream(task / "comm"), name);
    return name.starts_with(kRasteriserThreadName);
}

/// Core-seconds that every core of the machine has spent on anything but idling, from the first line of
/// /proc/stat: user, nice, system, idle, iowait, irq, softirq, steal, in the kernel's ticks.
std::optional<double> machineBusySeconds() {
    std::ifstream stat("/proc/stat");
    std::string cpu;
    long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    if (!(stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal) ||
        cpu != "cpu") {
        return std::nullopt;
    }
    static const double kTicksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(user + nice + system + irq + softirq + steal) / kTicksPerSecond;
}

}  // namespace

std::chrono::nanoseconds sliceOf(pid_t thread) {
    SchedulingAttributes attributes;
    if (syscall(SYS_sched_getattr, thread, &attributes, sizeof attributes, 0) != 0) return {};
    return std::chrono::nanoseconds(attributes.runtime);
}

void leaveCoresToTheSound() {
    if (std::getenv(kRasteriserThreadsSetting)) return;
    const int threads = std::max(1, coresOfThisProcess() - kCoresLeftToOthers);
    setenv(kRasteriserThreadsSetting, std::to_string(threads).c_str(), 0);
}

CoreShare::CoreShare(int cores, int threads)
    : _cores(cores), _threads(std::max(1, threads)), _drawing(_threads) {}

int CoreShare::look(double othersBusyCores) {
    const int othersCores = static_cast<int>(std::lround(std::max(0.0, othersBusyCores)));
    const int fits = std::clamp(_cores - kCoresLeftToOthers - othersCores, 1, _threads);
    if (fits <= _drawing) {
        _drawing = fits;
        _wideLooks = 0;
        return _drawing;
    }
    _widest = _wideLooks == 0 ? fits : std::min(_widest, fits);
    if (++_wideLooks >= kLooksBeforeWidening) {
        _drawing = _widest;
        _wideLooks = 0;
    }
    return _drawing;
}

bool RasteriserThreads::find() {
    int yielding = 0;
    std::error_code error;
    _threads.clear();
    // Threads come and go meanwhile: a listing that fails part of the way ends the look.
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error)) {
        if (!isRasteriserThread(task->path())) continue;
        // A thread's id is the name of its folder.
        const auto thread = static_cast<pid_t>(std::atol(task->path().filename().c_str()));
        _threads.push_back(thread);
        if (yieldToWakingThreads(thread)) ++yielding;
    }
    if (_threads.empty()) return false;
    _allowedCores = allowedCores();
    _share.emplace(static_cast<int>(_allowedCores.size()), count());
    std::fprintf(stderr,
                 "zembrak: the software rasteriser draws on %d threads of %d cores, %d of them now at the "
                 "lowest priority and giving way at once to a thread that wakes on their cores\n",
                 count(), coresOfThisProcess(), yielding);
    return true;
}

void RasteriserThreads::shareCores(Clock::time_point now) {
    if (!_share || (_last && now - _last->at < kLookInterval)) return;
    if (const std::optional<Sample> current = sample(now)) shareCores(*current);
}

void RasteriserThreads::shareCores(const Sample& current) {
    if (!_share) return;
    if (_last && current.at > _last->at) {
        const double seconds = std::chrono::duration<double>(current.at - _last->at).count();
        const double others =
            (current.machineBusy - _last->machineBusy - (current.processBusy - _last->processBusy)) / seconds;
        const int before = _share->cores();
        if (const int cores = _share->look(others); cores != before) drawOn(cores);
    }
    _last = current;
}

std::optional<RasteriserThreads::Sample> RasteriserThreads::sample(Clock::time_point now) {
    const std::optional<double> machine = machineBusySeconds();
    timespec process{};
    if (!machine || clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process) != 0) return std::nullopt;
    return Sample{
        .at = now,
        .machineBusy = *machine,
        .processBusy = static_cast<double>(process.tv_sec) + 1e-9 * static_cast<double>(process.tv_nsec)};
}

void RasteriserThreads::drawOn(int cores) {
    // Always the same ones, so that the threads of others, which the kernel moves off crowded cores, settle
    // on the rest; and all of them once the rasteriser may draw on as many as it has threads.
    cpu_set_t set;
    CPU_ZERO(&set);
    const int first = cores >= count() ? 0 : static_cast<int>(_allowedCores.size()) - cores;
    for (int i = std::max(0, first); i < static_cast<int>(_allowedCores.size()); ++i) {
        CPU_SET(_allowedCores[i], &set);
    }
    // A thread that has ended may have left its id to a thread of another program.
    for (const pid_t thread : _threads) {
        if (isRasteriserThread("/proc/self/task/" + std::to_string(thread))) {
            sched_setaffinity(thread, sizeof set, &set);
        }
    }
}

}  // namespace engine
