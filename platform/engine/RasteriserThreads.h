#pragma once

#include <sys/types.h>
#include <chrono>
#include <optional>
#include <vector>

namespace engine {

/// A software rasteriser draws on threads of its own, about one a core, all woken for every frame and busy
/// for a few milliseconds of it. A thread of the sound server that wakes meanwhile is put on a core of its
/// own if there is one free; where every core is busy it waits until the thread there has run out its slice
/// or, on a kernel that preempts only then, until the next tick: 2 to 4 ms here, where the queue holds 8,
/// whatever the nice values of the two. That gap is an underrun.
///
/// So a software rasteriser is told to leave three cores to others: the sound server, the engine thread and
/// whatever else the desktop wakes meanwhile. It sets the environment, so call it before the GL driver and
/// the app's own threads start. A number that the user has set is kept. A GPU's driver reads no such setting.
void leaveCoresToTheSound();

/// The slice that the kernel gives an ordinary thread before it may put another on its core; zero where it
/// gives threads no slice of their own.
std::chrono::nanoseconds sliceOf(pid_t thread);

/// How many cores the rasteriser may draw on while other programs keep some busy, as on a phone they do:
/// all that the process may use but three and those that the others keep busy, at least one. Narrows as
/// soon as the others take more, and widens only once they have taken less for a while, so that a program
/// that works in bursts does not move the rasteriser's threads with every burst.
class CoreShare {
public:
    /// `cores` that the process may use; `threads` of the rasteriser, the most it can draw on.
    CoreShare(int cores, int threads);

    /// Takes how many cores, on average since the last look, other programs kept busy; returns the cores
    /// to draw on from now on.
    int look(double othersBusyCores);
    int cores() const { return _drawing; }

private:
    int _cores;
    int _threads;
    int _drawing;
    /// Looks in a row that would have let the rasteriser widen, and the least they would have allowed.
    int _wideLooks = 0;
    int _widest = 0;
};

/// The software rasteriser's threads, once a frame has been drawn: put at the lowest priority, and kept on as
/// many cores as `CoreShare` gives them while the app draws. Engine thread only.
class RasteriserThreads {
public:
    using Clock = std::chrono::steady_clock;

    /// Looks for the threads, which take their names when they first run, so call it once a frame has been
    /// rasterised; true once found. Puts them at the lowest priority of the ordinary class, so that the
    /// engine thread is not kept behind them for long, and gives them the longest slice, so that a thread of
    /// another program that wakes on their core, the sound server's above all, takes it at once. Not the idle
    /// class: the kernel counts a core that only such a thread keeps busy as free when it places a waking
    /// thread, and would put the sound server there, behind it. The thread that draws keeps its own priority
    /// and slice. Says on stderr what it did.
    bool find();
    int count() const { return static_cast<int>(_threads.size()); }

    /// What the kernel says of the time that the cores have been busy.
    struct Sample {
        Clock::time_point at;
        /// Core-seconds that the whole machine has been busy, and this process.
        double machineBusy = 0;
        double processBusy = 0;
    };
    /// After a frame: now and then looks at what other programs keep busy, and moves the threads onto as
    /// many cores as are left to them. Reads a line of /proc/stat and the process's time; nothing otherwise.
    void shareCores(Clock::time_point now);
    /// The same with what was read, every time.
    void shareCores(const Sample& sample);
    /// The cores that the threads draw on now.
    int drawingCores() const { return _share ? _share->cores() : 0; }

private:
    static std::optional<Sample> sample(Clock::time_point now);
    void drawOn(int cores);

    std::vector<pid_t> _threads;
    std::vector<int> _allowedCores;
    std::optional<CoreShare> _share;
    std::optional<Sample> _last;
};

}  // namespace engine
