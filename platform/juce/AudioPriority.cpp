/*
 * Moves the calling thread into real-time FIFO scheduling, or back to the ordinary kind.
 */
#include "juce/AudioPriority.h"

#include <pthread.h>

namespace audio_output {

int takeAudioPriority() {
    constexpr int kRealTimePriority = 10;
    const sched_param parameters{.sched_priority = kRealTimePriority};
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
}

void takeOrdinaryPriority() {
    // SCHED_OTHER accepts no static priority but 0.
    const sched_param parameters{.sched_priority = 0};
    pthread_setschedparam(pthread_self(), SCHED_OTHER, &parameters);
}

}  // namespace audio_output
