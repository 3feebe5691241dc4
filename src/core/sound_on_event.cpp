/*
 * Ties a component to one event of the Observer hub that is chosen by a string. A constant table
 * pairs each event name with a pointer to the matching callback list; at start the component
 * searches it for its own name and adds a handler to that list. From then on a raise of the event
 * runs Play, which decides whether the sound is heard. The sound is preloaded at creation, ahead
 * of the first raise that can reach it.
 */
#include "core/sound_on_event.hpp"

#include <array>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/observer.hpp"
#include "engine/audio/audio.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace Templates {

namespace {

// The argument types are part of the type, so events with different payloads cannot share one
// array; the table is therefore a tuple of arrays, one for each payload.
template <class... Args>
struct HubEvent {
    std::string_view name;
    // A pointer to member needs no hub to exist when the table is built; it is applied to the live
    // hub at the look-up.
    engine::CallbackList<Args...> Observer::*list;
};

// The hub's events by name, grouped by what they carry.
const auto kEvents =
    std::make_tuple(std::array{HubEvent<>{"OnStartGame", &Observer::OnStartGame},
                               HubEvent<>{"OnLoseLevel", &Observer::OnLoseLevel},
                               HubEvent<>{"OnWinLevel", &Observer::OnWinLevel},
                               HubEvent<>{"OnLoadNextScene", &Observer::OnLoadNextScene},
                               HubEvent<>{"OnRestartScene", &Observer::OnRestartScene},
                               HubEvent<>{"OnHoverEnd", &Observer::OnHoverEnd},
                               HubEvent<>{"OnCoinLanded", &Observer::OnCoinLanded},
                               HubEvent<>{"OnItemBought", &Observer::OnItemBought},
                               HubEvent<>{"OnGiftReceived", &Observer::OnGiftReceived}},
                    std::array{HubEvent<Dancer&>{"OnDancerSelected", &Observer::OnDancerSelected},
                               HubEvent<Dancer&>{"OnDancerDropped", &Observer::OnDancerDropped},
                               HubEvent<Dancer&>{"OnDancerMerged", &Observer::OnDancerMerged},
                               HubEvent<Dancer&>{"OnDancerReturned", &Observer::OnDancerReturned}},
                    std::array{HubEvent<Platform&>{"OnHoverMatch", &Observer::OnHoverMatch},
                               HubEvent<Platform&>{"OnHoverMismatch", &Observer::OnHoverMismatch}});

}  // namespace

void SoundOnEvent::OnCreate() {
    world().Extension<engine::Audio>().Preload(_sound);
}

void SoundOnEvent::OnStart() {
    Observer& hub = Observer::Instance();
    const bool found = std::apply(
        [&](const auto&... groups) {
            // Instantiated once for each array of the table; it stops at the first entry whose
            // name matches.
            auto listen = [&](const auto& group) {
                for (const auto& event : group) {
                    if (event.name == _event) {
                        // Whatever the event carries, the sound is the same; the handler is
                        // guarded by this component, so it is never called once it is gone.
                        auto& list = hub.*event.list;
                        using Handler = typename std::decay_t<decltype(list)>::Handler;
                        // The variadic handler discards its arguments, so one body fits lists that
                        // carry nothing, a Dancer or a Platform.
                        list.Add(Handler::BoundTo(this, [this](auto&&...) { Play(); }));
                        return true;
                    }
                }
                return false;
            };
            // The fold stops at the first group that returns true: "OnDancerMerged" fails in the
            // first array, matches in the second, and the third is not searched.
            return (listen(groups) || ...);
        },
        kEvents);
    // Names are compared exactly, including case. An unknown one is logged and leaves the
    // component without a handler, so it stays silent.
    if (!found) {
        world().log().Error("SoundOnEvent on {0}: the hub has no event \"{1}\"",
                            gameObject().name(), _event);
    }
}

void SoundOnEvent::Play() {
    // The handler stays in the list while the component is disabled or its object inactive, so the
    // state is tested at each raise; an event that comes meanwhile is dropped, not played later.
    if (enabled() && gameObject().activeInHierarchy()) {
        world().Extension<engine::Audio>().PlaySound(_sound, _volume);
    }
}

void SoundOnEvent::Reflect(engine::TypeBuilder<SoundOnEvent>& type) {
    // The event name is read once, in OnStart, so a later change does not move the subscription;
    // sound and volume are read at each play.
    type.Field<&SoundOnEvent::_event>("_event")
        .Field<&SoundOnEvent::_sound>("_sound")
        .Field<&SoundOnEvent::_volume>("_volume");
}

}  // namespace Templates
