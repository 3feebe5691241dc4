/*
 * Checks that a warmed-up world runs its frames without allocating. Busy objects raise events,
 * read the pointer and resume waiting routines, and heard shows that this work took place.
 */
#include <gtest/gtest.h>

#include "engine/base/callback_list.hpp"
#include "support/counting_allocator.hpp"
#include "support/test_world.hpp"

namespace {

// A behaviour that does what game components do every frame: raise an event with member
// handlers, keep a routine waiting and read the pointer.
class Busy : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Busy")

    engine::CallbackList<int> event;
    int heard = 0;

    void OnCreate() override {
        // With four handlers, one raise of 2 adds 8 to heard.
        for (int i = 0; i < 4; ++i) {
            event.Add<&Busy::Hear>(this);
        }
        StartRoutine(Tick(this));
        StartRoutine(Sleep(this));
    }
    void OnUpdate() override { event.Raise(world().input().GetPointer() ? 1 : 2); }
    void Hear(int value) { heard += value; }

private:
    static engine::Routine Tick(Busy* self) {
        for (;;) {
            co_await engine::NextFrame();
            ++self->heard;
        }
    }
    static engine::Routine Sleep(Busy* self) {
        for (;;) {
            co_await engine::WaitForSeconds(0.25);
            co_await engine::NextPhysicsStep();
            ++self->heard;
        }
    }
};

class Allocation : public testing_support::TestWorld {};

TEST_F(Allocation, SteadyStateFrameAllocatesNothing) {
    for (int i = 0; i < 300; ++i) {
        world.CreateObject("Busy " + std::to_string(i)).AddComponent<Busy>();
    }
    Frames(120);
    // Counting starts after 120 frames, so that one-off allocations, such as containers growing to
    // their working size, are already done.
    testing_support::AllocationCounter counter;
    Frames(120);
    EXPECT_EQ(counter.count(), 0u);
    // Without this the test could pass with objects that did nothing.
    EXPECT_GT(world.FindObjectOfType<Busy>()->heard, 0);
}

}  // namespace
