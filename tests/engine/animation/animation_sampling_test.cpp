#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/animation_sampling.hpp"

namespace {

using engine::AnimationClip;
using engine::Keyframe;
using engine::Vec3;

std::vector<Keyframe> Keys(std::initializer_list<float> times) {
    std::vector<Keyframe> keys;
    float value = 0;
    for (float time : times) {
        keys.push_back({time, {value, -value, 2 * value}});
        value += 1.5f;
    }
    return keys;
}

// The search that starts from the last key answers exactly what the search from the first does,
// for times that go forwards, wrap back, jump and repeat, and for keys sharing a time.
TEST(AnimationSampling, SearchFromTheLastKeyAnswersAsTheFullSearch) {
    const std::vector<std::vector<Keyframe>> curves = {Keys({0, 0.15f, 0.3f, 0.6f}),
                                                       Keys({0.1f, 0.1f, 0.4f, 0.4f, 0.9f}),
                                                       Keys({0.5f}), Keys({-1, 0, 1})};
    const float times[] = {0,    0.01f, 0.15f, 0.16f, 0.29f, 0.3f, 0.45f, 0.6f, 0.7f, 0.02f,
                           0.4f, 0.4f,  0.1f,  -2,    0.95f, 0.2f, 0.5f,  1,    1.5f, 0.05f};
    for (std::size_t c = 0; c < curves.size(); ++c) {
        std::uint32_t next = 0;
        for (float time : times) {
            const Vec3 full = engine::SampleKeys(curves[c], time);
            const Vec3 kept = engine::SampleKeysFrom(curves[c], time, next);
            EXPECT_EQ(kept, full) << "curve " << c << " at " << time;
        }
    }
    std::uint32_t next = 0;
    EXPECT_EQ(engine::SampleKeysFrom({}, 0.5f, next), Vec3{});
    EXPECT_TRUE(engine::KeysInOrder(curves[1]));
    EXPECT_FALSE(engine::KeysInOrder(Keys({0, 0.5f, 0.2f})));
}

// A clip's time stepped frame by frame stays within the clip and within a rounding error of the
// wrapped state time, for looping and held clips, long steps and backward play.
TEST(AnimationSampling, SteppedClipTimeFollowsTheWrappedStateTime) {
    struct Case {
        float length;
        bool loop;
        float step;
    };
    for (const Case& c :
         {Case{0.6f, true, 1.0f / 60}, Case{2, true, 0.05f}, Case{0.3f, false, 0.02f},
          Case{0.5f, true, 1.3f}, Case{1, true, -0.07f}, Case{0, true, 0.1f}}) {
        AnimationClip clip;
        clip.length = c.length;
        clip.loop = c.loop;
        float stateTime = 0;
        float clipTime = 0;
        for (int frame = 0; frame < 500; ++frame) {
            stateTime += c.step;
            clipTime = engine::StepClipTime(clip, clipTime, c.step, stateTime);
            const float wrapped = engine::ClipTime(clip, stateTime);
            ASSERT_GE(clipTime, 0) << c.length << " frame " << frame;
            ASSERT_LE(clipTime, c.length) << c.length << " frame " << frame;
            // Near the end of a loop the two may sit on either side of the wrap.
            const float apart = std::fabs(clipTime - wrapped);
            EXPECT_LT(std::min(apart, std::fabs(apart - c.length)), 1e-3f)
                << c.length << " frame " << frame;
        }
    }
}

}  // namespace
