#include "juce/AudioPriority.h"

#include <pthread.h>

namespace audio_output {

void takeAudioPriority() {
    constexpr int kRealTimePriority = 10;
    const sched_param parameters{.sched_priority = kRealTimePriority};
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
}

}  // namespace audio_output
