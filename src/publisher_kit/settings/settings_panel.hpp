#pragma once

#include <cstdint>

#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
class GameObject;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Quilvex::GameUtils {

// The settings panel that the HUD's settings button opens: music, sounds, vibration, analytics
// and the language, each written to the store as it changes, and "Reset progress" behind a
// confirmation. Its window holds the pointer capture, so while it is open it takes every press.
class SettingsPanel : public engine::Component {
public:
    ENGINE_TYPE_NAME("Quilvex.GameUtils.SettingsPanel")
    static void Reflect(engine::TypeBuilder<SettingsPanel>& type);

    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::GameObject> confirmation;
    engine::Ref<engine::Text> musicState;
    engine::Ref<engine::Text> soundState;
    engine::Ref<engine::Text> vibrationState;
    engine::Ref<engine::Text> analyticsState;
    engine::Ref<engine::Text> languageState;

    void Open();
    void Close();
    void ToggleMusic();
    void ToggleSound();
    void ToggleVibration();
    void ToggleAnalytics();
    void NextLanguage();
    void AskReset();
    void CancelReset();
    void ConfirmReset();

    bool IsOpen() const;

    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowStates();
    void ShowState(engine::Ref<engine::Text>& label, bool on, const char* field);

    std::uint32_t shownRevision_ = 0;
};

// Asks on the first run whether the player allows analytics. It sits on the kit's object and
// shows itself above every level until the player answers; the answer also goes to the advert
// provider. Its window holds the pointer capture while it is shown.
class ConsentPanel : public engine::Component {
public:
    ENGINE_TYPE_NAME("Quilvex.GameUtils.ConsentPanel")
    static void Reflect(engine::TypeBuilder<ConsentPanel>& type);

    engine::Ref<engine::GameObject> window;

    void Allow();
    void Decline();

    void OnStart() override;

private:
    void Answer(bool allowed);
};

// A short buzz when a level is won, for players who keep vibration on.
class WinVibration : public engine::Component {
public:
    ENGINE_TYPE_NAME("Quilvex.GameUtils.WinVibration")
    static void Reflect(engine::TypeBuilder<WinVibration>& type);

    std::int32_t milliseconds = 120;

    void OnStart() override;

private:
    void Buzz();
};

}  // namespace Quilvex::GameUtils
