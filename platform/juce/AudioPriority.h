#pragma once

namespace audio_output {

/// Gives the calling thread the real-time priority of audio, where the system allows it; most desktops
/// refuse it, and the thread then runs like any other. Threads that it starts later inherit the priority.
void takeAudioPriority();

}  // namespace audio_output
