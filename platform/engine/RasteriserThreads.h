#pragma once

namespace engine {

/// A software rasteriser draws on threads of its own, about one a core, all woken for every frame and busy
/// for a few milliseconds of it. A thread of the sound server that wakes meanwhile is put on a core of its
/// own if there is one free; where every core is drawing it waits for one, and across process groups the
/// kernel lets a running thread finish its slice first (3 ms and more). That gap is an underrun.
///
/// So a software rasteriser is told to leave three cores to others: the sound server, the engine thread and
/// whatever else the desktop wakes meanwhile. It sets the environment, so call it before the GL driver and the
/// app's own threads start. A number that the user has set is kept. A GPU's driver reads no such setting.
void leaveCoresToTheSound();

/// Puts the rasteriser's threads at the lowest priority of the ordinary class, so that the engine thread
/// takes their core at once when a touch comes. Not the idle class: the kernel counts a core that only such
/// a thread keeps busy as free when it places a waking thread, and would put the sound server there, behind
/// it. The thread that draws keeps its own priority.
/// Call it once a frame has been rasterised: the threads take their names when they first run. Says on
/// stderr what it did, and returns how many such threads there are.
int yieldRasteriserThreads();

}  // namespace engine
