#pragma once

#include <string>

#include "engine/ui/image.hpp"
#include "engine/world/world.hpp"
#include "support/test_world.hpp"

namespace progress_testing {

// A headless world with one scene in which bars are placed on objects of their own, each with
// the image its fill goes to.
class BarWorld : public testing_support::TestWorld {
protected:
    BarWorld() {
        LoadBuiltScene("Bars", [](engine::Scene&) {});
    }

    template <class Bar>
    Bar& MakeBar(const std::string& name) {
        engine::GameObject& object = world.CreateObject(name);
        auto& image = object.AddComponent<engine::Image>();
        auto& bar = object.AddComponent<Bar>();
        bar.progressBarImage = &image;
        return bar;
    }

    static float Fill(const auto& bar) { return bar.progressBarImage->fillAmount(); }

    std::size_t Logged(const std::string& text) const { return log->Count(text); }
};

}  // namespace progress_testing
