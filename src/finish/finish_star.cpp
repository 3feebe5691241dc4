/*
 * Shows or hides one star by setting its animator's pop-up flag and its picture's active state to
 * the same value; both references are looked up before either is changed, so the two stay in step.
 */
#include "finish/finish_star.hpp"

#include "core/animator_hashes.hpp"
#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates::UI {

void FinishStar::SetVisible(bool visible) {
    engine::Animator& popup = Required(animator, kTypeName, "animator");
    engine::GameObject& picture = Required(starToActivate, kTypeName, "starToActivate");
    popup.SetBool(Constants::AnimatorHashes::FinishStarPopup(), visible);
    picture.SetActive(visible);
}

void FinishStar::Reflect(engine::TypeBuilder<FinishStar>& type) {
    type.Field<&FinishStar::animator>("animator")
        .Field<&FinishStar::starToActivate>("starToActivate");
}

}  // namespace Templates::UI
