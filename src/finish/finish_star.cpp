#include "finish/finish_star.hpp"

#include "core/animator_hashes.hpp"
#include "engine/base/errors.hpp"

namespace Templates::UI {

void FinishStar::SetVisible(bool visible) {
    engine::Animator* popup = animator.Get();
    engine::GameObject* picture = starToActivate.Get();
    if (popup == nullptr || picture == nullptr) {
        throw engine::NullReferenceError("The finish star is missing its animator or its picture");
    }
    popup->SetBool(Constants::AnimatorHashes::FinishStarPopup(), visible);
    picture->SetActive(visible);
}

}  // namespace Templates::UI
