/*
 * Runs the settings window, the window that asks for consent, and the buzz on a won level. A
 * toggle stores its new value first and then rewrites all the state labels from the store, so the
 * panel holds no copy of a setting that could go stale. An answer on consent is stored and then
 * passed on to the adverts, from either window. The one thing the settings panel remembers is the
 * language revision its labels show.
 */
#include "publisher_kit/settings/settings_panel.hpp"

#include <string>

#include "core/observer.hpp"
#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/consent.hpp"
#include "publisher_kit/kit_keys.hpp"
#include "publisher_kit/localisation/code_strings.hpp"
#include "publisher_kit/localisation/localisation_manager.hpp"
#include "publisher_kit/settings/player_settings.hpp"

namespace Quilvex::GameUtils {

using Templates::Required;

namespace {

constexpr int kToggleBuzzMilliseconds = 40;

// Writes a label in place and only when it differs, so that refreshing allocates nothing.
void Write(engine::Text& label, std::string_view text) {
    if (label.text != text) {
        label.text.assign(text);
    }
}

// The English word serves only a world without the texts manager; with one, a missing text is the
// manager's to settle. The caller copies the view into the label at once.
std::string_view Localised(engine::World& world, std::string_view stringId,
                           std::string_view english) {
    const LocalisationManager* texts = LocalisationManager::TryInstance(world);
    return texts != nullptr ? texts->Text(stringId) : english;
}

}  // namespace

void SettingsPanel::Reflect(engine::TypeBuilder<SettingsPanel>& type) {
    type.Field<&SettingsPanel::window>("window")
        .Field<&SettingsPanel::confirmation>("confirmation")
        .Field<&SettingsPanel::musicState>("musicState")
        .Field<&SettingsPanel::soundState>("soundState")
        .Field<&SettingsPanel::vibrationState>("vibrationState")
        .Field<&SettingsPanel::analyticsState>("analyticsState")
        .Field<&SettingsPanel::languageState>("languageState")
        .Method<&SettingsPanel::Open>("Open")
        .Method<&SettingsPanel::Close>("Close")
        .Method<&SettingsPanel::ToggleMusic>("ToggleMusic")
        .Method<&SettingsPanel::ToggleSound>("ToggleSound")
        .Method<&SettingsPanel::ToggleVibration>("ToggleVibration")
        .Method<&SettingsPanel::ToggleAnalytics>("ToggleAnalytics")
        .Method<&SettingsPanel::NextLanguage>("NextLanguage")
        .Method<&SettingsPanel::AskReset>("AskReset")
        .Method<&SettingsPanel::CancelReset>("CancelReset")
        .Method<&SettingsPanel::ConfirmReset>("ConfirmReset");
}

void SettingsPanel::OnStart() {
    Required(window, kTypeName, "window").SetActive(false);
}

// Reads the window directly instead of through Required, so a window that is gone counts as
// closed.
bool SettingsPanel::IsOpen() const {
    const engine::GameObject* shown = window.Get();
    return shown != nullptr && shown->activeSelf();
}

// The confirmation is hidden first because Close leaves it as it was, and an unanswered question
// would otherwise show again. The labels are rewritten since settings and language may have
// changed while the window was closed.
void SettingsPanel::Open() {
    Required(confirmation, kTypeName, "confirmation").SetActive(false);
    Required(window, kTypeName, "window").SetActive(true);
    ShowStates();
}

void SettingsPanel::Close() {
    Required(window, kTypeName, "window").SetActive(false);
}

// A change of language made while the window is closed is left alone here; Open catches up with
// it.
void SettingsPanel::OnUpdate() {
    // The state words follow a change of language made from this panel.
    if (const LocalisationManager* texts = LocalisationManager::TryInstance(world());
        texts != nullptr && texts->Revision() != shownRevision_ && IsOpen()) {
        ShowStates();
    }
}

void SettingsPanel::ToggleMusic() {
    // A key not yet stored reads as on, so the first press ever writes 0.
    SetSetting(world(), PrefsMusicEnabled, !SettingOn(world(), PrefsMusicEnabled));
    ShowStates();
}

void SettingsPanel::ToggleSound() {
    SetSetting(world(), PrefsSoundEnabled, !SettingOn(world(), PrefsSoundEnabled));
    ShowStates();
}

void SettingsPanel::ToggleVibration() {
    // Stored before the buzz, because Vibrate reads this same setting: going from on to off it
    // finds 0 and stays still.
    SetSetting(world(), PrefsVibrationEnabled, !SettingOn(world(), PrefsVibrationEnabled));
    // Turning it on buzzes once, so the player feels what was chosen.
    Vibrate(world(), kToggleBuzzMilliseconds);
    ShowStates();
}

void SettingsPanel::ToggleAnalytics() {
    // Consent has three states: no answer and a refusal both turn into true, and only true turns
    // into false.
    SetAnalyticsConsent(world(), AnalyticsConsent(world()) != true);
    // Must follow the store, since it reads the consent again from there.
    TellAdsConsent(world());
    ShowStates();
}

void SettingsPanel::NextLanguage() {
    if (LocalisationManager* texts = LocalisationManager::TryInstance(world())) {
        texts->NextLanguage();
    }
    // This also records the new revision, so the next update does not write the labels a second
    // time.
    ShowStates();
}

void SettingsPanel::AskReset() {
    Required(confirmation, kTypeName, "confirmation").SetActive(true);
}

void SettingsPanel::CancelReset() {
    Required(confirmation, kTypeName, "confirmation").SetActive(false);
}

// The reset comes last because it starts a scene load; both windows are hidden before that.
void SettingsPanel::ConfirmReset() {
    Required(confirmation, kTypeName, "confirmation").SetActive(false);
    Close();
    ResetProgress(world());
}

void SettingsPanel::ShowState(engine::Ref<engine::Text>& label, bool on, const char* field) {
    Write(Required(label, kTypeName, field),
          on ? Localised(world(), StringIds::On, "On") : Localised(world(), StringIds::Off, "Off"));
}

void SettingsPanel::ShowStates() {
    ShowState(musicState, SettingOn(world(), PrefsMusicEnabled), "musicState");
    ShowState(soundState, SettingOn(world(), PrefsSoundEnabled), "soundState");
    ShowState(vibrationState, SettingOn(world(), PrefsVibrationEnabled), "vibrationState");
    // No answer yet shows as Off, the same as a refusal.
    ShowState(analyticsState, AnalyticsConsent(world()) == true, "analyticsState");
    const LocalisationManager* texts = LocalisationManager::TryInstance(world());
    Write(Required(languageState, kTypeName, "languageState"),
          texts != nullptr ? texts->LanguageName() : "English");
    shownRevision_ = texts != nullptr ? texts->Revision() : 0;
}

void ConsentPanel::Reflect(engine::TypeBuilder<ConsentPanel>& type) {
    type.Field<&ConsentPanel::window>("window")
        .Method<&ConsentPanel::Allow>("Allow")
        .Method<&ConsentPanel::Decline>("Decline");
}

// The adverts are told the stored answer at each start, not just when it changes. The window
// appears only while there is no answer; a stored refusal keeps it hidden as well.
void ConsentPanel::OnStart() {
    TellAdsConsent(world());
    Required(window, kTypeName, "window").SetActive(!AnalyticsConsent(world()).has_value());
}

void ConsentPanel::Allow() {
    Answer(true);
}

void ConsentPanel::Decline() {
    Answer(false);
}

// The common path of both buttons. The answer is stored before the adverts are told, because
// TellAdsConsent takes no value and reads the stored one.
void ConsentPanel::Answer(bool allowed) {
    SetAnalyticsConsent(world(), allowed);
    TellAdsConsent(world());
    Required(window, kTypeName, "window").SetActive(false);
}

void WinVibration::Reflect(engine::TypeBuilder<WinVibration>& type) {
    type.Field<&WinVibration::milliseconds>("milliseconds");
}

void WinVibration::OnStart() {
    Templates::Observer::Instance().OnWinLevel.Add<&WinVibration::Buzz>(this);
}

// Goes through Vibrate, so the setting counts as it stands at the moment of the win, not as it was
// when the level began.
void WinVibration::Buzz() {
    Vibrate(world(), milliseconds);
}

}  // namespace Quilvex::GameUtils
