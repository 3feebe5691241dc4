#include "gameplay/drag_hint.hpp"

#include <algorithm>
#include <cmath>

#include "core/observer.hpp"
#include "engine/graphics/camera.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/world/world.hpp"

namespace {

// The parts of one showing, as fractions of the period: the hand comes in over the dancer,
// presses, drags it across, holds over the target and fades.
constexpr float kPressAt = 0.15f;
constexpr float kDropAt = 0.7f;
constexpr float kFadeAt = 0.85f;
// The hand presses the dancer's body, not its feet, and lets go over the tile.
constexpr engine::Vec3 kDancerBody{0, 0.9f, 0};

float EaseInOut(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

void DragHint::Reflect(engine::TypeBuilder<DragHint>& type) {
    type.Field<&DragHint::hand>("hand")
        .Field<&DragHint::tip>("tip")
        .Field<&DragHint::from>("from")
        .Field<&DragHint::to>("to")
        .Field<&DragHint::period>("period");
}

void DragHint::OnStart() {
    auto& observer = Templates::Observer::Instance();
    observer.OnDancerSelected.Add<&DragHint::OnDancerSelected>(this);
    observer.OnDancerDropped.Add<&DragHint::OnDancerDropped>(this);
    observer.OnWinLevel.Add<&DragHint::OnLevelOver>(this);
    observer.OnLoseLevel.Add<&DragHint::OnLevelOver>(this);
    Show(true);
}

void DragHint::OnDancerSelected(Dancer&) {
    Show(false);
}

void DragHint::OnDancerDropped(Dancer&) {
    done_ = done_ || IsMoveMade();
    Show(!done_);
}

// A level that ends, won or given up, leaves the end-of-level panels free of the hand.
void DragHint::OnLevelOver() {
    done_ = true;
    Show(false);
}

void DragHint::OnUpdate() {
    if (!showing_) {
        return;
    }
    float elapsed = static_cast<float>(world().time().gameTime() - shownSince_);
    float safePeriod = std::max(period, 0.1f);
    Place(std::fmod(elapsed, safePeriod) / safePeriod);
}

void DragHint::Show(bool show) {
    showing_ = show && !done_;
    shownSince_ = world().time().gameTime();
    for (engine::GameObject* object : {hand.Get(), tip.Get()}) {
        if (object != nullptr) {
            object->SetActive(showing_);
        }
    }
    if (showing_) {
        Place(0);
    }
}

bool DragHint::IsMoveMade() const {
    // Visited in place: this runs on every drop, where building a list would allocate.
    bool made = false;
    world().ForEachObjectOfType<Platform>(
        [&](const Platform& platform) { made = made || platform.IsChangedComplite(); });
    return made;
}

void DragHint::Place(float phase) {
    engine::GameObject* object = hand.Get();
    const Platform* source = from.Get();
    const Platform* target = to.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (object == nullptr || source == nullptr || target == nullptr || camera == nullptr) {
        return;
    }
    engine::Vec3 start = source->transform().position() + kDancerBody;
    if (const Dancer* dancer = source->Dancer()) {
        start = dancer->transform().position() + kDancerBody;
    }
    engine::Vec3 pressed = camera->WorldToScreenPoint(start);
    engine::Vec3 dropped = camera->WorldToScreenPoint(target->transform().position());
    float travel = EaseInOut(std::clamp((phase - kPressAt) / (kDropAt - kPressAt), 0.0f, 1.0f));
    engine::Vec3 at = engine::Vec3::Lerp(pressed, dropped, travel);
    object->transform().SetPosition({at.x, at.y, 0});

    float alpha = 1;
    if (phase < kPressAt) {
        alpha = phase / kPressAt;
    } else if (phase > kFadeAt) {
        alpha = 1 - (phase - kFadeAt) / (1 - kFadeAt);
    }
    if (auto* group = object->GetComponent<engine::CanvasGroup>()) {
        group->alpha = alpha;
    }
}
