/*
 * Words the log lines that name a bar by its GameObject and reflects the shared line-bar fields.
 */
#include "progress/go_line_progress_bar.hpp"

#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"

std::string GOLineProgressBar::InitializedLine() const {
    return "Initialized on GameObject " + gameObject().name() +
           " with Values (click for full details)";
}

// Both directions are built during Start, so renaming the object later leaves the logged name
// unchanged.
std::string GOLineProgressBar::FinishLine(bool decreasing) const {
    return "Finish was triggered on GameObject " + gameObject().name() +
           (decreasing ? kFinishedAtMin : kFinishedAtMax);
}

void GOLineProgressBar::Reflect(engine::TypeBuilder<GOLineProgressBar>& type) {
    ReflectFields(type);
}
