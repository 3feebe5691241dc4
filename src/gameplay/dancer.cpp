#include "gameplay/dancer.hpp"

#include <cmath>

#include "core/observer.hpp"
#include "core/required.hpp"
#include "engine/animation/tween.hpp"
#include "engine/base/errors.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/transform.hpp"
#include "engine/world/world.hpp"

namespace {

constexpr int kQueueGeometry = 2000;
constexpr int kQueueAlphaTest = 2450;
constexpr int kQueueTransparent = 3000;

// GPU blend factors as the lit shader numbers them.
constexpr int kBlendZero = 0;
constexpr int kBlendOne = 1;
constexpr int kBlendDstColor = 2;
constexpr int kBlendSrcAlpha = 5;
constexpr int kBlendOneMinusSrcAlpha = 10;

void AddQueueOffset(engine::Material& material) {
    if (!material.HasProperty("_QueueOffset")) {
        return;
    }
    // Truncated toward zero; the clamp keeps an absurd offset from overflowing the queue number.
    float offset = std::trunc(material.GetFloat("_QueueOffset"));
    offset = engine::Clamp(offset, -100000.0f, 100000.0f);
    material.SetRenderQueue(material.renderQueue() + static_cast<int>(offset));
}

void SetupOpaque(engine::Material& material, bool alphaClip) {
    material.SetRenderQueue(alphaClip ? kQueueAlphaTest : kQueueGeometry);
    material.SetOverrideTag("RenderType", alphaClip ? "TransparentCutout" : "Opaque");
    AddQueueOffset(material);
    material.SetInt("_SrcBlend", kBlendOne);
    material.SetInt("_DstBlend", kBlendZero);
    material.SetInt("_ZWrite", 1);
    material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    material.SetShaderPassEnabled("ShadowCaster", true);
}

void SetBlendFactors(engine::Material& material, int source, int destination) {
    material.SetInt("_SrcBlend", source);
    material.SetInt("_DstBlend", destination);
}

void SetupTransparent(engine::Material& material) {
    const float blend = material.GetFloat("_Blend");
    if (blend == 0) {
        SetBlendFactors(material, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
        material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    } else if (blend == 1) {
        SetBlendFactors(material, kBlendOne, kBlendOneMinusSrcAlpha);
        material.EnableKeyword("_ALPHAPREMULTIPLY_ON");
    } else if (blend == 2) {
        SetBlendFactors(material, kBlendSrcAlpha, kBlendOne);
        material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    } else if (blend == 3) {
        SetBlendFactors(material, kBlendDstColor, kBlendZero);
        material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
        material.EnableKeyword("_ALPHAMODULATE_ON");
    }
    material.SetOverrideTag("RenderType", "Transparent");
    material.SetInt("_ZWrite", 0);
    material.SetRenderQueue(kQueueTransparent);
    AddQueueOffset(material);
    material.SetShaderPassEnabled("ShadowCaster", false);
}

}  // namespace

void Dancer::OnCreate() {
    _startPlace = transform().position();
    // The tween service is made with the board rather than by the first merge in play.
    world().Extension<engine::Tweens>();
    Templates::Required(_animator, kTypeName, "_animator").Play(EnumName(danceType));

    // The hub outlives its dancers within a scene; handlers bound to a dancer destroyed early
    // are forgotten instead of called.
    auto& observer = Templates::Observer::Instance();
    observer.OnDancerSelected.Add<&Dancer::SetTransparent>(this);
    observer.OnDancerDropped.Add<&Dancer::SetOpaque>(this);
}

void Dancer::SetTransparent(Dancer& selected) {
    if (&selected == this) {
        return;
    }
    ChangeRenderersAlpha(kFadedAlpha);
}

void Dancer::SetOpaque(Dancer& /*dropped*/) {
    ChangeRenderersAlpha(kOpaqueAlpha);
}

void Dancer::ChangeRenderersAlpha(float alpha) {
    for (const engine::Ref<engine::Renderer>& renderer : _renderers) {
        engine::Material& material =
            Templates::Required(renderer, kTypeName, "_renderers").material();
        engine::Color color = material.color();
        color.a = alpha;
        material.SetColor(color);
        if (material.shader() == engine::Shaders::StandardLit) {
            material.SetFloat("_Surface", alpha < 1 ? 1.0f : 0.0f);
            SetupMaterialBlendMode(&material);
        }
    }
}

void Dancer::SetupMaterialBlendMode(engine::Material* material) {
    if (material == nullptr) {
        throw engine::ArgumentNullError("material");
    }
    const bool alphaClip =
        material->HasProperty("_AlphaClip") && material->GetFloat("_AlphaClip") >= 0.5f;
    if (alphaClip) {
        material->EnableKeyword("_ALPHATEST_ON");
    } else {
        material->DisableKeyword("_ALPHATEST_ON");
    }
    if (!material->HasProperty("_Surface")) {
        return;
    }
    if (material->GetFloat("_Surface") == 0) {
        SetupOpaque(*material, alphaClip);
    } else {
        SetupTransparent(*material);
    }
}

void Dancer::MergeWith(Dancer& other) {
    const engine::Vec3 offset =
        engine::Vec3::Forward() * kMergeOffset + engine::Vec3::Right() * kMergeOffset;
    auto& tweens = world().Extension<engine::Tweens>();
    tweens.Move(transform(), other._startPlace - offset, kTweenDuration);
    tweens.Move(other.transform(), other._startPlace + offset, kTweenDuration);
    const engine::Vec3 spin = engine::Vec3::Up() * kMergeSpin;
    tweens.RotateBy(transform(), spin, kTweenDuration);
    tweens.RotateBy(other.transform(), spin, kTweenDuration);
    IncreaseDanceSpeed();
    other.IncreaseDanceSpeed();
}

void Dancer::GoToStartPlace() {
    world().Extension<engine::Tweens>().Move(transform(), _startPlace, kTweenDuration);
}

void Dancer::IncreaseDanceSpeed() {
    engine::Animator& animator = Templates::Required(_animator, kTypeName, "_animator");
    animator.speed += animator.speed;
}

void Dancer::Reflect(engine::TypeBuilder<Dancer>& type) {
    type.Field<&Dancer::danceType>("danceType")
        .Field<&Dancer::_animator>("_animator")
        .Field<&Dancer::_renderers>("_renderers");
}
