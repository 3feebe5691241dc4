#include "gameplay/merge_counter.hpp"

#include <algorithm>
#include <string>

#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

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
    shownMerged_ = shown;
    shownNeeded_ = needed;
    Templates::Required(label, kTypeName, "label")
        .SetText(std::to_string(shown) + "/" + std::to_string(needed));
}

void MergeCounter::Reflect(engine::TypeBuilder<MergeCounter>& type) {
    type.Field<&MergeCounter::mergePlayer>("mergePlayer").Field<&MergeCounter::label>("label");
}
