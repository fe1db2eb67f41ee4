#pragma once

namespace audio_output {

/// Gives the calling thread the real-time priority of audio, where the system allows it; most desktops
/// refuse it, and the thread then runs like any other. Threads that it starts later inherit the priority.
/// 0, or the error number of the refusal.
int takeAudioPriority();

/// Gives the calling thread the ordinary priority, for a thread that a thread at audio priority starts to do
/// work that may wait or allocate.
void takeOrdinaryPriority();

}  // namespace audio_output
