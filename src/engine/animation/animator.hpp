#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/world/component.hpp"
#include "engine/world/frame_phase.hpp"

namespace engine {

template <class T>
class TypeBuilder;

enum class AnimatedProperty { Position, Rotation, Scale };  // rotation keys are Euler degrees

std::string_view EnumName(AnimatedProperty property);
bool ParseEnum(std::string_view name, AnimatedProperty& out);

struct Keyframe {
    static void Reflect(TypeBuilder<Keyframe>& type);

    float time = 0;
    Vec3 value{};
};

// Keys of one local transform property of the object at a path below the animated object ("" is
// the animated object itself, "Body/Arm" a grandchild), interpolated linearly between keys.
struct AnimationCurve {
    static void Reflect(TypeBuilder<AnimationCurve>& type);

    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;
};

// A data asset: curves over a length in seconds, looping or holding the last pose.
struct AnimationClip {
    static void Reflect(TypeBuilder<AnimationClip>& type);

    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationCurve> curves;
};

struct AnimatorState {
    static void Reflect(TypeBuilder<AnimatorState>& type);

    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that poses nothing
    float speed = 1;
};

// Moves to state `to` (cross-fading over `duration` seconds) whenever the bool parameter
// `parameter` holds `value` and the current state is `from` (empty `from`: any other state).
struct AnimatorTransition {
    static void Reflect(TypeBuilder<AnimatorTransition>& type);

    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    float duration = 0;
};

// A data asset: the states of an animator, the first one being the default state, its bool
// parameters (all false at start) and its transitions.
struct AnimatorController {
    static void Reflect(TypeBuilder<AnimatorController>& type);

    std::vector<AnimatorState> states;
    std::vector<std::string> parameters;
    std::vector<AnimatorTransition> transitions;
};

// Plays a controller's states on its object in game time; states and parameters are addressed
// by the engine's name hash (NameHash) of their names. The world's animation service steps every
// active animator once a frame, after OnUpdate and the frame's routines and before OnLateUpdate,
// so behaviours see this frame's pose in their late step. The default state (the first one) is
// entered when the animator is enabled, or at the first call or step that needs a state.
class Animator : public Component {
public:
    ENGINE_TYPE_NAME("Animator")
    static void Reflect(TypeBuilder<Animator>& type);

    std::shared_ptr<const AnimatorController> controller;
    // Playback speed multiplier for every state.
    float speed = 1;

    void Play(int stateHash);
    void Play(std::string_view stateName);
    void CrossFade(int stateHash, float duration);
    void SetBool(int parameterHash, bool value);
    bool GetBool(int parameterHash) const;
    // The hash of the state playing (the target during a cross-fade), 0 when none.
    int currentStateHash() const;
    // Seconds of the current state played, scaled by the state's and the animator's speed.
    float stateTime() const;

    // One animation step of the given seconds of game time; the animation service calls it.
    void Advance(float seconds);

    void OnCreate() override;
    void OnEnable() override;

private:
    // The bound controller, or null when there is none.
    const AnimatorController* Bind();
    const AnimatorController* Bound() const;
    bool EnsureState();
    int FindState(int stateHash) const;
    int FindParameter(int parameterHash) const;
    void Enter(int state);
    void Fade(int state, float duration);
    void EvaluateTransitions();
    void ApplyPose(float weight);
    void ResolveTargets();
    void RefreshTargets();
    Transform* Target(std::size_t curve);
    Quat RotationOf(std::size_t curve, Vec3 degrees);

    // The controller the state below belongs to; a new controller starts over from its default.
    std::shared_ptr<const AnimatorController> bound_;
    std::vector<int> parameterHashes_;
    std::vector<char> parameterValues_;
    int state_ = -1;
    float time_ = 0;
    float clipTime_ = 0;  // the current clip's own time, kept wrapped as time_ grows
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    // The pose of each curve of the state faded to, taken when the fade began.
    std::vector<Vec3> fadeFrom_;
    std::vector<Quat> fadeFromRotation_;
    // The transform that each curve of each state drives, looked up by its path once per
    // controller; a curve whose target is missing or destroyed is looked up again when used.
    // The pointers are used while nothing has been freed since they were read from the Refs.
    // Each curve also keeps where its last sample ended among its keys, and the rotation it
    // last made, so that a held angle costs no sine.
    struct TargetSlot {
        Ref<Transform> ref;
        Transform* pointer = nullptr;
        std::uint32_t nextKey = 0;
        bool keysInOrder = true;
        bool hasRotation = false;
        Vec3 degrees{};
        Quat rotation{};
    };
    std::vector<std::size_t> firstTarget_;  // per state, its first curve's place in targets_
    std::vector<TargetSlot> targets_;
    std::uint64_t targetsSeen_ = 0;
};

template <class T, WorldService Slot>
class SteppedComponents;
// The world's animation step: every animator, once a frame after the frame's updates
// (stepped_components.hpp).
using Animation = SteppedComponents<Animator, WorldService::Animation>;

}  // namespace engine
