// The densest shipped lesson, in real time: how its clock keeps with its track, and what its frames cost.

#include <cmath>
#include <numeric>
#include <random>
#include <thread>

#include "bench/support/Figures.h"
#include "brenlib/Audio/BVPlayer.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "support/Drummer.h"

namespace {

using Seconds = std::chrono::duration<double>;

// Plays one lesson twice in real time and reports two kinds of figures. The first pass steps the
// lesson by measured time through random stalls, and collects how far its clock leads the track.
// The second hits every step as it falls due, and collects what share of a frame the work takes.
// Both passes share the fixture's open lesson, so the second relies on the first having finished
// it.
constexpr const char* kDensestCourse = "course-double-kick";
constexpr int kDensestLesson = 7;

/// Of the straight line that fits the points best. The track's position moves in blocks, so no two
/// readings alone would tell.
double slope(const std::vector<double>& x, const std::vector<double>& y) {
    // A least-squares fit. Only x is centred: the centred values sum to zero, so taking the mean
    // off y would change nothing. For x 1, 2, 3 and y 2, 4, 6 the sums are 4 and 2, and the slope
    // is 2. At least two different x are needed, or this divides zero by zero.
    const double meanX = std::reduce(x.begin(), x.end()) / static_cast<double>(x.size());
    double covariance = 0, variance = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        covariance += (x[i] - meanX) * y[i];
        variance += (x[i] - meanX) * (x[i] - meanX);
    }
    return covariance / variance;
}

class LessonBench : public support::Drummer {
protected:
    void measureDrift() {
        // The fixed seed repeats the same stalls in each run; about one frame in fifty sleeps for
        // 30 to 300 ms.
        std::mt19937 random(1);
        std::bernoulli_distribution stalls(0.02);
        std::uniform_real_distribution stallSeconds(0.03, 0.3);
        std::vector<double> times, leads;

        tap("classManager.background");
        runUntil(State::CountingDown);
        for (double last = bench::now(); state() != State::Finishing;) {
            std::this_thread::sleep_for(Seconds(stalls(random) ? stallSeconds(random) : kFrame));
            const double now = bench::now();
            const double position = lessons().getPlayer()->getCurrentPositionInSeconds();
            // The exchange hands back the previous time while storing the new one, so the step is
            // as long as the frame really was, stalls included.
            step(static_cast<float>(now - std::exchange(last, now)));
            if (state() != State::DynamicPlay) continue;
            times.push_back(position);
            // The position was read right after `now`, and the step has since brought the clock up
            // to `now`, so both belong to the same moment.
            leads.push_back(clock() - position);
        }
        // The slope is seconds of lead per second of track: 0.00005 makes 3 ms per minute. The
        // sign is dropped, as running behind is as bad as running ahead.
        bench::report("lesson_drift_ms_per_minute", std::abs(slope(times, leads)) * 60 * 1000, 5);
        bench::report("lesson_clock_lead_ms", bench::percentile(leads, 0.5) * 1000);
        finish();
    }

    void measureFrames() {
        const Steps steps = course()->getClasses()[kDensestLesson].steps;
        std::vector<double> shares;
        choose("n8");
        countIn();
        for (auto next = steps.begin(); next != steps.end();) {
            const double start = bench::now();
            // Several steps can fall due within one frame, and each is hit before the frame is
            // stepped.
            for (; next != steps.end() && next->time <= clock(); ++next) hit(next->pad);
            step();
            engine::Director::shared().draw();
            engine::Director::shared().getGLView()->present();
            const double spent = bench::now() - start;
            shares.push_back(spent / kFrame);
            // A frame that overran gives a negative time, for which the sleep returns at once.
            std::this_thread::sleep_for(Seconds(kFrame - spent));
        }
        EXPECT_EQ(finish(), 100);
        bench::report("lesson_frame_median_share", bench::percentile(shares, 0.5));
        bench::report("lesson_frame_p99_share", bench::percentile(shares, 0.99), 0.5);
    }
};

TEST_F(LessonBench, Figures) {
    useRealTimeAudio();
    openShippedCourse(kDensestCourse, kDensestLesson);
    measureDrift();
    measureFrames();
}

}  // namespace
