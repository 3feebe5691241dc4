#pragma once

#include "engine/ui/text.hpp"
#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "engine/world/routine.hpp"
#include "gameplay/merge_player.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Shows on the interface how many platforms are merged and how many the win needs, as "2/4". The
// counts come from the merge controller's list, so the label and the win always agree. A merge
// makes the label tick with the pop: it swells and flashes, then settles back.
class MergeCounter : public engine::Component {
public:
    ENGINE_TYPE_NAME("MergeCounter")

    // Set in the editor: the board's merge controller (when unset, the first one of the loaded
    // scenes, so that a shared interface template serves every level) and the label to write.
    engine::Ref<MergePlayer> mergePlayer;
    engine::Ref<engine::Text> label;
    float _tickSeconds = 0.35f;
    // How much larger the label grows at the top of its tick, and the colour it flashes.
    float _tickGrowth = 0.3f;
    engine::Color _tickColor{1, 0.85f, 0.3f, 1};

    int merged() const { return shownMerged_; }
    int needed() const { return shownNeeded_; }

    static void Reflect(engine::TypeBuilder<MergeCounter>& type);
    void OnStart() override;
    void OnUpdate() override { Refresh(); }

private:
    // Writes the label only when a count changed, so a steady frame does not allocate.
    void Refresh();
    void OnMerged(Dancer&) { Refresh(); }
    engine::Routine Tick();

    engine::RoutineHandle tick_{};
    engine::Color restColor_ = engine::Color::White();
    int shownMerged_ = -1;
    int shownNeeded_ = -1;
};
