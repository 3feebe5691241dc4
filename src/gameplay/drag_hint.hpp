#pragma once

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/object.hpp"
#include "gameplay/platform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// Shows a new player the move: a hand on the screen that presses the dancer of one platform,
// drags it onto another platform and lets go, over and over. It hides while the player drags a
// dancer, and for good once any platform of the board has been merged or the level has ended.
class DragHint : public engine::Component {
public:
    ENGINE_TYPE_NAME("DragHint")

    // A user-interface object under a screen canvas; its pivot is put on the pressed point.
    engine::Ref<engine::GameObject> hand;
    // Shown and hidden with the hand, where it stays (a line of advice); may be unset.
    engine::Ref<engine::GameObject> tip;
    // The platform whose dancer the hand picks up, and the one it drops it on.
    engine::Ref<Platform> from;
    engine::Ref<Platform> to;
    // Seconds of one showing of the move, from press to the next press.
    float period = 2.0f;

    bool IsShowing() const { return showing_; }

    static void Reflect(engine::TypeBuilder<DragHint>& type);
    void OnStart() override;
    void OnUpdate() override;

private:
    // The hub's news: a press hides the hand, a drop shows it again until a move was made.
    void OnDancerSelected(Dancer& selected);
    void OnDancerDropped(Dancer& dropped);
    void OnLevelOver();
    void Show(bool show);
    bool IsMoveMade() const;
    // Where the hand is and how clear it is, at a fraction of the period.
    void Place(float phase);

    bool showing_ = false;
    bool done_ = false;
    double shownSince_ = 0;
};
