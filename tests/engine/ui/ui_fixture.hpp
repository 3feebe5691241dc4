#pragma once

#include <memory>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/screen.hpp"
#include "support/test_world.hpp"

namespace testing_support {

// A world with a screen canvas and helpers to lay out widgets on it and click them.
class UiWorld : public TestWorld {
protected:
    // A widget under the parent (the canvas when null), centred at (x, y) of its parent's
    // rectangle measured from the parent's lower-left corner.
    engine::GameObject& Widget(const std::string& name, engine::Transform* parent, float x, float y,
                               float width, float height) {
        auto& object = world.CreateObject(name, std::make_unique<engine::RectTransform>());
        object.transform().SetParent(parent != nullptr ? parent : &canvasObject().transform(),
                                     false);
        engine::RectTransform& rect = *engine::RectOf(object);
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return object;
    }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& object = world.CreateObject(name, std::make_unique<engine::RectTransform>());
        auto& canvas = object.AddComponent<engine::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    engine::GameObject& canvasObject() {
        if (canvas_ == nullptr) {
            canvas_ = &MakeCanvas("Canvas");
        }
        return canvas_->gameObject();
    }

    static engine::Vec2 CentreOf(engine::GameObject& object) {
        return engine::RectOf(object)->ScreenRect().center();
    }

    void PressAt(engine::Vec2 point) {
        input->Press(point);
        Frames(1);
    }
    void ReleaseAt(engine::Vec2 point) {
        input->Move(point);
        input->Release();
        Frames(1);
    }
    void Click(engine::Vec2 point) {
        PressAt(point);
        ReleaseAt(point);
    }

private:
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace testing_support
