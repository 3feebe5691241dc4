/*
 * Plays the demonstration scenes from the content folder without a window, and judges them mostly
 * by the lines they log. The fixture registers the component types, points the world at the
 * content and registers its scenes; a test then loads a scene, sends keys for a number of frames
 * or seconds, and counts log lines or reads a bar's value. The last test follows the scene-switch
 * buttons round and checks that the class-wide events keep no handlers of a scene that is gone.
 */
#include <gtest/gtest.h>

#include "demos/example_bars.hpp"
#include "demos/register.hpp"
#include "demos/stage_controller.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/register_engine.hpp"
#include "engine/ui/button.hpp"
#include "publisher_kit/localisation/register.hpp"
#include "support/test_world.hpp"

namespace {

// These texts must match what the scenes log, down to the colour tags and the spaces inside them.
const char* kGreen = "<color=green> Finish on green progressBar! </color>";
const char* kRed = "<color=red> Finish on red progressBar! </color>";
const char* kYellow = "<color=yellow> Finish in GO progress bar! </color>";
const char* kWin = "<color=green> Win! </color>";
const char* kRestart = "Random reinitialization stagebar";

// The shipped demonstration scenes, played headless with keys held and pressed by script.
class Demos : public testing_support::TestWorld {
protected:
    Demos() {
        // The scene files name their components by type, so the types are registered before a
        // scene is loaded.
        engine::RegisterEngineTypes(registry);
        RegisterDemosTypes(registry);
        // The scenes' labels read their texts from the string tables.
        Quilvex::GameUtils::RegisterLocalisationTypes(registry);
        world.Extension<engine::ContentFolder>().path = GG_CONTENT_DIR;
        library.RegisterScenes(world);
    }

    void Play(const char* scene) {
        world.LoadScene(scene);
        // One frame lets the new scene's components start before a test acts on them.
        Frames(1);
    }
    void Hold(const char* key, double seconds) {
        input->KeyDown(key);
        Seconds(seconds);
        input->KeyUp(key);
        // The extra frame lets the scene see the key released before the next input.
        Frames(1);
    }
    void Press(const char* key) {
        // The key is down for a single frame, so a press counts as one step.
        input->KeyDown(key);
        Frames(1);
        input->KeyUp(key);
        Frames(1);
    }
    std::size_t Logged(const char* line) const { return log->Count(line); }

    // The library is built from this registry, so the registry has to be declared before it.
    engine::TypeRegistry registry;
    engine::ContentLibrary library{GG_CONTENT_DIR, registry};
};

TEST_F(Demos, LineBarsReportTheGreenFinishWhenFilledAndTheRedWhenEmptied) {
    Play("Example_LineBars");
    Seconds(1);
    EXPECT_EQ(Logged(kGreen) + Logged(kRed), 0U) << "no key held keeps both where they start";
    // Holding D fills the bars: the green one reaches its end, while the red one reports only when
    // emptied.
    Hold("D", 2.2);
    EXPECT_EQ(Logged(kGreen), 1U);
    EXPECT_EQ(Logged(kRed), 0U) << "the red bar stays full";
    // The clamp follows the raise: while D is held the bar hears one frame's step past 100.
    input->KeyDown("D");
    Seconds(0.5);
    EXPECT_GT(world.FindObjectOfType<FirstExampleProgressBar>()->CurrentValue(), 100);
    input->KeyUp("D");
    Frames(1);
    // Pushing against the full end for another half second brings no second report.
    EXPECT_EQ(Logged(kGreen), 1U);
    Hold("A", 2.2);
    EXPECT_EQ(Logged(kRed), 1U);
    // The other pair of keys must not make the red bar report its finish again.
    Hold("E", 0.1);
    Hold("Q", 0.1);
    EXPECT_EQ(Logged(kRed), 1U) << "reported once per run";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Demos, TheBarHeldByReferenceReportsOnceWhenTheHealthRunsOut) {
    Play("Example_GOBar");
    Hold("Z", 2.5);
    // Idle time after the key is released shows that the finish is not reported again while the
    // bar rests at its end.
    Seconds(2);
    EXPECT_EQ(Logged(kYellow), 1U);
    // C drives the value the other way, up to the full end, which must not log the finish.
    Hold("C", 2.5);
    Seconds(2);
    EXPECT_EQ(Logged(kYellow), 1U);
    // The clamp follows the update, so the bar may hold one frame's step beyond the range.
    const float held = world.FindObjectOfType<ExampleGOProgressBar>()->CurrentValue();
    EXPECT_GT(held, 100);
    EXPECT_LT(held, 100.84);
}

TEST_F(Demos, TenStagesWinAndHalfASecondLaterANewRunOfTwoToNineBegins) {
    Play("Example_StageBar");
    auto* bar = world.FindObjectOfType<ExampleStageBar>();
    ASSERT_EQ(bar->stagePoints().size(), 10U);
    Press("A");
    EXPECT_EQ(bar->CurrentValue(), -1) << "the step below the first stage reaches the bar once";
    // Ten presses are enough although the bar has just heard -1, so the controller's own stage
    // went back to 0 and did not stay below it.
    for (int i = 0; i < 10; ++i) {
        Press("D");
    }
    EXPECT_EQ(Logged(kWin), 1U);
    // The win is logged at once, but the restart has to wait for its delay.
    EXPECT_EQ(Logged(kRestart), 0U);
    // 0.6 s covers the half-second delay with a few frames to spare.
    Seconds(0.6);
    EXPECT_EQ(Logged(kRestart), 1U);
    // The new number of stages is random, so only its limits of 2 and 9 can be checked.
    EXPECT_GE(bar->stagePoints().size(), 2U);
    EXPECT_LE(bar->stagePoints().size(), 9U);
    EXPECT_EQ(world.FindObjectOfType<StageController>()->currentStage, 0);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(log->Texts(engine::LogLevel::Warning).empty()) << "completed points animate";
}

TEST_F(Demos, TheSwitchButtonsGoRoundTheDemonstrationsAndLeaveNoHandlerBehind) {
    Play("Example_LineBars");
    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        visited.push_back(world.activeScene().name());
        engine::Button* next = world.FindObjectOfType<engine::Button>();
        // The click is raised inside a frame, before the updates, as a real one would be. The hook
        // stays registered, and the flag keeps it from using the button again after its scene has
        // been unloaded.
        world.AddFrameHook(engine::FramePhase::BeforeUpdate, [next, done = false]() mutable {
            if (!done) {
                done = true;
                next->onClick.Raise();
            }
        });
        // Two frames cover the click and the scene change it asks for.
        Frames(2);
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"Example_LineBars", "Example_GOBar", "Example_StageBar"}));
    // The third click leads from the last scene back to the first.
    EXPECT_EQ(world.activeScene().name(), "Example_LineBars");
    // Leaving the line bars destroys their controller. The finish event belongs to the class and
    // outlives the scene, so handlers left on it would still be called later.
    Play("Example_GOBar");
    EXPECT_TRUE(FirstExampleProgressBar::OnProgressFinished().Empty())
        << "the gone controller took its handlers off the class-wide channel";
    EXPECT_TRUE(ExampleStageBar::OnProgressFinished().Empty());
}

}  // namespace
