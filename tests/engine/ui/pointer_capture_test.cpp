#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/pointer_capture.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace {

using engine::GameObject;

// A game button on the screen canvas and, above it, a full-screen layer that captures the pointer
// with a button of its own; the layer starts hidden.
class Capture : public testing_support::UiWorld {
protected:
    Capture() {
        Button("Shop", nullptr, 100, 100);
        engine::Canvas& top = MakeCanvas("Overlay", 100);
        layer = &Widget("Layer", &top.transform(), 2000, 2000, 4000, 4000);
        layer->AddComponent<engine::Image>();
        layer->AddComponent<engine::PointerCapture>();
        Button("Close", &layer->transform(), 300, 300);
        layer->SetActive(false);
    }

    void Button(const std::string& name, engine::Transform* parent, float x, float y) {
        GameObject& object = Widget(name, parent, x, y, 80, 80);
        object.AddComponent<engine::Image>();
        object.AddComponent<engine::Button>().onClick.Add([this, name] { clicks.push_back(name); });
    }

    // What the game sees of the pointer in the frame just run: held, pressed, released, cancelled
    // or nothing.
    char GameSees() {
        const engine::Input& in = world.input();
        if (in.GetPointerCancelled()) {
            return 'C';
        }
        if (in.GetPointerDown()) {
            return 'P';
        }
        if (in.GetPointerUp()) {
            return 'R';
        }
        return in.GetPointer() ? 'H' : '-';
    }

    GameObject* layer = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(Capture, TheLayersButtonsClickWhileTheGameAndTheUiUnderItSeeNothing) {
    layer->SetActive(true);
    Frames(1);
    std::string seen;
    for (engine::Vec2 point : {engine::Vec2{100, 100}, engine::Vec2{300, 300}}) {
        input->Press(point);
        Frames(1);
        seen += GameSees();
        input->Release();
        Frames(1);
        seen += GameSees();
    }
    EXPECT_EQ(seen, "----");
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});

    layer->SetActive(false);
    Frames(1);
    Click({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "Shop"}));
    EXPECT_FALSE(world.input().captured());
}

// One touch against a layer shown and hidden around it.
struct Timeline {
    const char* name;
    // A word per frame, applied before it: p press, m move, r release, s show the layer, h hide
    // it, . nothing.
    const char* frames;
    // A letter per frame.
    const char* gameSees;
};

class CaptureTimeline : public Capture, public testing::WithParamInterface<Timeline> {
protected:
    void Apply(char step) {
        switch (step) {
            case 'p':
                input->Press({500, 500});
                break;
            case 'm':
                input->Move({520, 510});
                break;
            case 'r':
                input->Release();
                break;
            case 's':
                layer->SetActive(true);
                break;
            case 'h':
                layer->SetActive(false);
                break;
            default:
                break;
        }
    }
};

TEST_P(CaptureTimeline, TheGameSeesOnlyTouchesTheLayerNeverHad) {
    std::string seen;
    std::istringstream frames(GetParam().frames);
    for (std::string frame; frames >> frame;) {
        for (char step : frame) {
            Apply(step);
        }
        Frames(1);
        seen += GameSees();
    }
    EXPECT_EQ(seen, GetParam().gameSees);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, CaptureTimeline,
    testing::Values(Timeline{"WithoutTheLayer", "p m r .", "PHR-"},
                    Timeline{"HeldWhenTheLayerShows", "p m s . r .", "PHC---"},
                    Timeline{"ReleasedAsTheLayerShows", "p m sr .", "PHC-"},
                    Timeline{"PressedUnderTheLayer", "s . p m h m r .", "--------"},
                    Timeline{"AfterTheLayerIsGone", "s . p r h . p r", "------PR"},
                    Timeline{"HeldAcrossAShortLayer", "p s h m r .", "PC----"}),
    [](const testing::TestParamInfo<Timeline>& param) { return std::string(param.param.name); });

}  // namespace
