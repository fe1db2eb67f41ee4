#pragma once

namespace engine {

/// A software rasteriser draws on threads of its own, about one a core, all woken for every frame. They
/// start with the scheduling of the thread that made the GL context, so at every frame they would take the
/// cores from the sound server and from our own writer, and a drummer would hear the gaps. This moves them
/// to the idle class: they keep every core that nothing else wants, and give it up the moment anything
/// else wakes on it. The thread that draws keeps its own priority, so touches are heard as before. With a
/// GPU there are no such threads, and nothing is done.
/// Call it once a frame has been rasterised: the threads take their names when they first run. Says on
/// stderr what it did, and returns how many such threads there are.
int yieldRasteriserThreads();

}  // namespace engine
