/*
 * Plays a controller's clips as a small state machine and writes the sampled poses into
 * transforms. Advance drives one step: EnsureState binds the controller and enters a default
 * state, EvaluateTransitions may switch state, the clip time moves on, and ApplyPose samples the
 * curves. Bind has to come before code that indexes the states or parameters, since it notices a
 * replaced controller and rebuilds the tables. The target table is reached through state_, so a
 * state is entered before its targets are looked up. A cross-fade blends from a pose copied once
 * at its start.
 */
#include "engine/animation/animator.hpp"

#include <algorithm>

#include "engine/animation/animation_sampling.hpp"
#include "engine/base/name_hash.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/stepped_components.hpp"
#include "engine/world/transform.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

int IndexOfState(const AnimatorController& controller, std::string_view name) {
    for (std::size_t i = 0; i < controller.states.size(); ++i) {
        if (controller.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int IndexOfParameter(const AnimatorController& controller, std::string_view name) {
    auto it = std::find(controller.parameters.begin(), controller.parameters.end(), name);
    return it == controller.parameters.end() ? -1
                                             : static_cast<int>(it - controller.parameters.begin());
}

}  // namespace

void Animator::OnCreate() {
    world().Extension<Animation>().Add(*this);
}

void Animator::OnEnable() {
    EnsureState();
}

const AnimatorController* Animator::Bind() {
    // The controller is a plain public field, so a replacement is noticed here, by pointer, at the
    // next call that binds. Changing it drops the parameter values and any running fade.
    if (bound_ != controller) {
        bound_ = controller;
        // -1 makes EnsureState enter state 0 of the new controller.
        state_ = -1;
        time_ = 0;
        fadeDuration_ = 0;
        parameterHashes_.clear();
        if (bound_) {
            for (const std::string& name : bound_->parameters) {
                parameterHashes_.push_back(NameHash(name));
            }
        }
        // One value per hash, so an index from FindParameter fits both vectors.
        parameterValues_.assign(parameterHashes_.size(), 0);
        ResolveTargets();
    }
    return bound_.get();
}

void Animator::ResolveTargets() {
    firstTarget_.clear();
    targets_.clear();
    std::size_t most = 0;
    if (bound_) {
        for (const AnimatorState& state : bound_->states) {
            // The curves of all states lie in one flat array. Clips of 3, 0 and 2 curves give
            // starts 0, 3 and 3, so curve 1 of state 2 is slot 4. A state without a clip still
            // gets an entry, which keeps the index equal to the state's.
            firstTarget_.push_back(targets_.size());
            const std::size_t curves = state.clip != nullptr ? state.clip->curves.size() : 0;
            for (std::size_t i = 0; i < curves; ++i) {
                const AnimationCurve& curve = state.clip->curves[i];
                Transform* target = transform().Find(curve.path);
                TargetSlot slot{target, target};
                slot.keysInOrder = KeysInOrder(curve.keys);
                targets_.push_back(slot);
            }
            most = std::max(most, curves);
        }
    }
    targetsSeen_ = world().freedCount();
    // Room for a cross-fade's starting pose, so that fading later allocates nothing.
    fadeFrom_.reserve(most);
    fadeFromRotation_.reserve(most);
}

void Animator::RefreshTargets() {
    // The raw pointers can only go stale when something was freed, so an unchanged count spares a
    // Ref lookup per curve.
    if (world().freedCount() != targetsSeen_) {
        for (TargetSlot& target : targets_) {
            target.pointer = target.ref.Get();
        }
        targetsSeen_ = world().freedCount();
    }
}

// The curve's target; RefreshTargets must have run since anything was last freed.
Transform* Animator::Target(std::size_t curve) {
    // Needs state_ to be 0 or more and the curve to belong to that state's clip.
    TargetSlot& slot = targets_[firstTarget_[static_cast<std::size_t>(state_)] + curve];
    if (slot.pointer != nullptr) {
        return slot.pointer;
    }
    // A missing target is searched for again at each use, so an object that appears at the path
    // later is picked up. Until then the result is null and callers skip the curve.
    const AnimationClip* clip = bound_->states[static_cast<std::size_t>(state_)].clip.get();
    Transform* found = transform().Find(clip->curves[curve].path);
    slot.ref = found;
    slot.pointer = found;
    return found;
}

Quat Animator::RotationOf(std::size_t curve, Vec3 degrees) {
    TargetSlot& slot = targets_[firstTarget_[static_cast<std::size_t>(state_)] + curve];
    // The flag is needed because degrees starts at zero: without it a first angle of zero would
    // match and return a rotation that was never computed.
    if (!slot.hasRotation || !(slot.degrees == degrees)) {
        slot.hasRotation = true;
        slot.degrees = degrees;
        slot.rotation = Quat::Euler(degrees);
    }
    return slot.rotation;
}

const AnimatorController* Animator::Bound() const {
    // Const callers cannot rebind, so a controller just assigned counts as none until a non-const
    // call or step binds it. Meanwhile GetBool gives false and currentStateHash gives 0.
    return bound_ == controller ? bound_.get() : nullptr;
}

bool Animator::EnsureState() {
    const AnimatorController* bound = Bind();
    if (bound == nullptr || bound->states.empty()) {
        return false;
    }
    if (state_ < 0) {
        Enter(0);
    }
    return true;
}

int Animator::FindState(int stateHash) const {
    const AnimatorController* bound = Bound();
    if (bound == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < bound->states.size(); ++i) {
        // Where two states share a name or hash, the earlier one is found.
        if (NameHash(bound->states[i].name) == stateHash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::FindParameter(int parameterHash) const {
    auto it = std::find(parameterHashes_.begin(), parameterHashes_.end(), parameterHash);
    return it == parameterHashes_.end() ? -1 : static_cast<int>(it - parameterHashes_.begin());
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    clipTime_ = 0;
    // Entering ends a running fade, so Fade sets its duration only after calling this.
    fadeDuration_ = 0;
}

void Animator::Fade(int state, float duration) {
    // Written as a negation so that a NaN duration also switches at once.
    if (!(duration > 0)) {
        Enter(state);
        return;
    }
    // The fade starts from the pose the targets hold now, whatever put it there.
    const AnimationClip* clip = bound_->states[static_cast<std::size_t>(state)].clip.get();
    std::size_t curves = clip != nullptr ? clip->curves.size() : 0;
    fadeFrom_.resize(curves);
    fadeFromRotation_.resize(curves);
    // Target looks slots up through state_, so the new state is entered before the pose is read.
    // The old state's slots would belong to other curves.
    Enter(state);
    RefreshTargets();
    for (std::size_t i = 0; i < curves; ++i) {
        if (const Transform* target = Target(i)) {
            fadeFrom_[i] = ReadProperty(*target, clip->curves[i].property);
            // Rotations are also kept as quaternions, because ApplyPose blends them in that form
            // and not as Euler angles.
            fadeFromRotation_[i] = target->localRotation();
        }
    }
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
}

void Animator::Play(int stateHash) {
    // FindState reads through Bound, which would find nothing in a controller assigned but not yet
    // bound.
    Bind();
    int state = FindState(stateHash);
    if (state < 0) {
        world().log().Warning("Animator: state {0} not found", stateHash);
        return;
    }
    // Playing the state that already runs restarts it from time 0.
    Enter(state);
}

void Animator::Play(std::string_view stateName) {
    const AnimatorController* bound = Bind();
    int state = bound != nullptr ? IndexOfState(*bound, stateName) : -1;
    if (state < 0) {
        world().log().Warning("Animator: state {0} not found", stateName);
        return;
    }
    Enter(state);
}

void Animator::CrossFade(int stateHash, float duration) {
    Bind();
    int state = FindState(stateHash);
    if (state < 0) {
        world().log().Warning("Animator: state {0} not found", stateHash);
        return;
    }
    Fade(state, duration);
}

void Animator::SetBool(int parameterHash, bool value) {
    Bind();
    int parameter = FindParameter(parameterHash);
    if (parameter < 0) {
        world().log().Warning("Animator: parameter {0} not found", parameterHash);
        return;
    }
    parameterValues_[static_cast<std::size_t>(parameter)] = value ? 1 : 0;
    // Transitions are tried at once and not at the next step, so currentStateHash can already name
    // the new state when this returns. A state must be entered first, as the transitions are
    // matched against its name.
    if (EnsureState()) {
        EvaluateTransitions();
    }
}

bool Animator::GetBool(int parameterHash) const {
    int parameter = Bound() != nullptr ? FindParameter(parameterHash) : -1;
    return parameter >= 0 && parameterValues_[static_cast<std::size_t>(parameter)] != 0;
}

int Animator::currentStateHash() const {
    const AnimatorController* bound = Bound();
    if (bound == nullptr || state_ < 0) {
        return 0;
    }
    return NameHash(bound->states[static_cast<std::size_t>(state_)].name);
}

float Animator::stateTime() const {
    return Bound() != nullptr && state_ >= 0 ? time_ : 0.0f;
}

void Animator::EvaluateTransitions() {
    const std::string& current = bound_->states[static_cast<std::size_t>(state_)].name;
    // The first transition that applies fires; a state never transitions into itself.
    for (const AnimatorTransition& transition : bound_->transitions) {
        // With an empty `from` and `to` set to "Run", this fires from Idle but is skipped once Run
        // is current, so a parameter left true does not restart Run each step.
        if ((!transition.from.empty() && transition.from != current) || transition.to == current) {
            continue;
        }
        int parameter = IndexOfParameter(*bound_, transition.parameter);
        if (parameter < 0 ||
            (parameterValues_[static_cast<std::size_t>(parameter)] != 0) != transition.value) {
            continue;
        }
        int target = IndexOfState(*bound_, transition.to);
        if (target >= 0) {
            // A running fade does not hold this back: the new one starts from the half-blended
            // pose the targets have at that moment.
            Fade(target, transition.duration);
            return;
        }
    }
}

void Animator::Advance(float seconds) {
    if (!EnsureState()) {
        return;
    }
    // This may change state_, so the state's speed and clip are read only afterwards.
    EvaluateTransitions();
    const AnimatorState& state = bound_->states[static_cast<std::size_t>(state_)];
    const float step = seconds * state.speed * speed;
    time_ += step;
    if (state.clip != nullptr) {
        // time_ keeps growing and is what stateTime reports, while clipTime_ stays within the clip
        // and is what gets sampled.
        clipTime_ = StepClipTime(*state.clip, clipTime_, step, time_);
    }
    float weight = 1;
    if (fadeDuration_ > 0) {
        // The fade runs on unscaled seconds: at speed 2, a step of 0.05 moves the clip by 0.1 but
        // a fade of 0.25 by 0.05, for a weight of 0.2.
        fadeElapsed_ += seconds;
        weight = std::min(fadeElapsed_ / fadeDuration_, 1.0f);
        // Frame lengths summed in floats may fall a rounding error short of the duration.
        if (weight >= 1.0f - 1e-5f) {
            weight = 1;
            fadeDuration_ = 0;
        }
    }
    ApplyPose(weight);
}

void Animator::ApplyPose(float weight) {
    const AnimationClip* clip = bound_->states[static_cast<std::size_t>(state_)].clip.get();
    if (clip == nullptr) {
        return;
    }
    const float time = clipTime_;
    // The size check keeps the fade arrays from being indexed beyond the curves they were filled
    // for.
    bool blending = weight < 1 && fadeFrom_.size() == clip->curves.size();
    RefreshTargets();
    // The pointer stays good through the loop, as Target changes slots but never resizes the
    // array.
    TargetSlot* slots = targets_.data() + firstTarget_[static_cast<std::size_t>(state_)];
    for (std::size_t i = 0; i < clip->curves.size(); ++i) {
        const AnimationCurve& curve = clip->curves[i];
        // Sampling no keys gives zero, which would overwrite the property; skipping leaves it
        // alone.
        if (curve.keys.empty()) {
            continue;
        }
        Transform* target = Target(i);
        if (target == nullptr) {
            continue;
        }
        TargetSlot& slot = slots[i];
        Vec3 value = slot.keysInOrder ? SampleKeysFrom(curve.keys, time, slot.nextKey)
                                      : SampleKeys(curve.keys, time);
        if (curve.property == AnimatedProperty::Rotation) {
            // Keys are interpolated as angles and converted afterwards, so keys of 0 and 360
            // degrees pass through 180 and make a full turn.
            const Quat rotation = RotationOf(i, value);
            target->SetLocalRotation(
                blending ? BlendRotation(fadeFromRotation_[i], rotation, weight) : rotation);
        } else if (!blending) {
            WriteProperty(*target, curve.property, value);
        } else {
            // Starting from 2 with a clip value of 6, a weight of 0.25 writes 3.
            WriteProperty(*target, curve.property, Vec3::Lerp(fadeFrom_[i], value, weight));
        }
    }
}

void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Field<&Animator::controller>("controller").Field<&Animator::speed>("speed");
}

}  // namespace engine
