#include "gameplay/merge_counter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/observer.hpp"
#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

namespace {

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void MergeCounter::OnStart() {
    // The count changes at the drop that merges, so the tick starts with the pop.
    Templates::Observer::Instance().OnDancerMerged.Add<&MergeCounter::OnMerged>(this);
    restColor_ = Templates::Required(label, kTypeName, "label").color;
    Refresh();
}

void MergeCounter::Refresh() {
    if (!mergePlayer) {
        mergePlayer = world().FindObjectOfType<MergePlayer>();
    }
    const MergePlayer& player = Templates::Required(mergePlayer, kTypeName, "mergePlayer");
    const auto& platforms = player._platformsList;
    const auto merged = static_cast<int>(std::count_if(
        platforms.begin(), platforms.end(), [](const engine::Ref<Platform>& platform) {
            return platform && platform->IsChangedComplite();
        }));
    const int needed = static_cast<int>(platforms.size() / 2);
    // Merges past the win add nothing the player needs to count.
    const int shown = std::min(merged, needed);
    if (shown == shownMerged_ && needed == shownNeeded_) {
        return;
    }
    const bool ticks = shownMerged_ >= 0 && shown > shownMerged_;
    shownMerged_ = shown;
    shownNeeded_ = needed;
    Templates::Required(label, kTypeName, "label")
        .SetText(std::to_string(shown) + "/" + std::to_string(needed));
    if (ticks) {
        // A second merge during a tick starts it again from the rest size.
        StopRoutine(tick_);
        tick_ = StartRoutine(Tick());
    }
}

// A swell that peaks early and eases back, with the flash fading as it goes.
engine::Routine MergeCounter::Tick() {
    const engine::Ref<engine::Text> ticking = label;
    for (float t = 0; t < _tickSeconds; t += world().time().deltaTime()) {
        const float along = t / _tickSeconds;
        const auto swell = static_cast<float>(std::sin(along * std::numbers::pi)) * (1 - along);
        if (engine::Text* text = ticking.Get()) {
            text->transform().SetLocalScale(engine::Vec3::One() * (1 + _tickGrowth * swell * 1.6f));
            text->color = Mix(restColor_, _tickColor, 1 - along);
        }
        co_await engine::NextFrame();
    }
    if (engine::Text* text = ticking.Get()) {
        text->transform().SetLocalScale(engine::Vec3::One());
        text->color = restColor_;
    }
}

void MergeCounter::Reflect(engine::TypeBuilder<MergeCounter>& type) {
    type.Field<&MergeCounter::mergePlayer>("mergePlayer")
        .Field<&MergeCounter::label>("label")
        .Field<&MergeCounter::_tickSeconds>("_tickSeconds")
        .Field<&MergeCounter::_tickGrowth>("_tickGrowth")
        .Field<&MergeCounter::_tickColor>("_tickColor");
}
