/*
 * Tests that a scene of widgets written as JSON loads into working UI objects. The fixture writes
 * a small content folder to a temporary directory and registers the graphics, UI and Panel types;
 * each test then builds a ContentLibrary over that folder. One test loads the scene, checks the
 * fields and clicks a button whose listener is wired purely by content, and the other checks how a
 * bad enumeration value is reported. Types have to be registered before the library reads a scene
 * that names them.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_library.hpp"
#include "engine/graphics/register.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/register.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// A panel whose method a button's click listener calls.
class Panel : public engine::Component {
public:
    // The scene refers to the component by this string, so the two must match.
    ENGINE_TYPE_NAME("Tests.Panel")
    int nextCalls = 0;
    void Next() { ++nextCalls; }
    // Next is registered by name because the button's listener in the scene names its method as
    // text.
    static void Reflect(engine::TypeBuilder<Panel>& type) { type.Method<&Panel::Next>("Next"); }
};

// Some values are chosen to test the loader: fillAmount is above its limit of 1, the slider's
// value stands before the maxValue that admits it, and the text holds a colour tag. References
// such as "next" and "panel" are object ids, not names.
constexpr const char* kMenuScene = R"({"objects": [
  {"id": "canvas", "name": "Canvas", "rect": {},
   "components": [{"type": "Canvas", "fields": {"referenceResolution": [360, 640]}}]},
  {"id": "panel", "name": "FinishPanel", "parent": "canvas",
   "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
   "components": [{"type": "Tests.Panel"},
                  {"type": "CanvasGroup", "fields": {"alpha": 0.5}}]},
  {"id": "next", "name": "NextButton", "parent": "panel",
   "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 60],
            "sizeDelta": [200, 80]},
   "components": [
     {"type": "Image", "fields": {"sprite": "sprites/coin.json", "type": "Filled",
                                  "fillMethod": "Radial360", "fillAmount": 2}},
     {"type": "Button", "fields": {"targetGraphic": {"ref": "next"},
        "onClick": [{"target": "panel", "type": "Tests.Panel", "method": "Next"}]}}]},
  {"id": "bar", "name": "Bar", "parent": "panel", "rect": {},
   "components": [{"type": "Slider", "fields": {"value": 50, "maxValue": 100,
                                                "wholeNumbers": true}}]},
  {"id": "label", "name": "Level", "parent": "panel", "rect": {},
   "components": [{"type": "Text", "fields": {"text": "Level <color=red>7</color>",
                                              "alignment": "UpperRight", "fontSize": 48}}]}
]})";

// No test writes the texture file named here, and the scene is still expected to load without
// errors. The 64 by 32 rect gives the aspect ratio of 2.
constexpr const char* kCoinSprite = R"({"type": "Sprite", "fields": {"name": "coin",
  "texturePath": "sprites/coin.png", "rect": {"x": 0, "y": 0, "width": 64, "height": 32}}})";

class UiContent : public testing_support::UiWorld {
protected:
    UiContent() {
        std::string pattern = (fs::path(::testing::TempDir()) / "ui-content-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed for " << pattern;
        }
        root_ = pattern;
        Write("build.json", R"({"scenes": ["Menu"]})");
        Write("scenes/Menu.json", kMenuScene);
        Write("sprites/coin.json", kCoinSprite);
        engine::RegisterGraphicsTypes(registry_);
        engine::RegisterUiTypes(registry_);
        registry_.Component<Panel>();
    }
    ~UiContent() override {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of a destructor.
        fs::remove_all(root_, ignored);
    }

    void Write(const std::string& path, const char* text) {
        fs::create_directories((root_ / path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before the function returns. An existing file is replaced.
        std::ofstream(root_ / path) << text;
    }

    template <class T>
    T& Find() {
        T* found = world.FindObjectOfType<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }

    fs::path root_;
    engine::TypeRegistry registry_;
    // Built by each test rather than by the constructor, so that a test can rewrite the files
    // first.
    std::unique_ptr<engine::ContentLibrary> library_;
};

TEST_F(UiContent, SceneOfWidgetsLoadsWithItsFieldsAndItsWiredButtonClicks) {
    library_ = std::make_unique<engine::ContentLibrary>(root_, registry_);
    library_->RegisterScenes(world);
    world.LoadScene("Menu");
    ASSERT_TRUE(Errors().empty()) << Errors().front();

    auto& button = Find<engine::Button>();
    auto& image = Find<engine::Image>();
    // The reference names the object "next", and loading resolves it to the Image component on
    // that object.
    EXPECT_EQ(button.targetGraphic.Get(), &image);
    EXPECT_EQ(image.type, engine::ImageType::Filled);
    EXPECT_EQ(image.fillMethod, engine::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1) << "content cannot overfill";
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_FLOAT_EQ(image.sprite->AspectRatio(), 2);
    EXPECT_FLOAT_EQ(Find<engine::Slider>().value(), 50) << "the value may come before the range";
    auto& label = Find<engine::Text>();
    EXPECT_EQ(label.alignment, engine::TextAnchor::UpperRight);
    EXPECT_EQ(label.PlainText(), "Level 7");
    // The button has no group of its own; the 0.5 comes from its parent panel.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(button.gameObject()), 0.5f);

    // 720x1280 over 360x640: the button's 200x80 units stand 120 pixels above the bottom edge.
    auto point = world.Extension<engine::UiEvents>().ClickPoint(button);
    ASSERT_TRUE(point.has_value());
    // The scale is 720 / 360 = 2. The button is anchored to the middle of the bottom edge and
    // raised 60 units, so its centre is at x 360 and y 60 * 2 = 120.
    EXPECT_EQ(*point, (engine::Vec2{360, 120}));
    Click(*point);
    EXPECT_EQ(Find<Panel>().nextCalls, 1);
}

TEST_F(UiContent, UnknownEnumerationMemberIsNamedInTheLoadError) {
    Write("scenes/Menu.json", R"({"objects": [{"id": "i", "name": "Icon", "rect": {},
        "components": [{"type": "Image", "fields": {"fillMethod": "Spiral"}}]}]})");
    library_ = std::make_unique<engine::ContentLibrary>(root_, registry_);
    std::vector<std::string> problems;
    // CheckScene returns null and collects the problems in the list instead of throwing.
    EXPECT_EQ(library_->CheckScene("Menu", problems), nullptr);
    // One bad value must give one problem, and that message has to name both the field and the
    // value so that an author can find it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("fillMethod"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Spiral"), std::string::npos) << problems[0];
}

}  // namespace
