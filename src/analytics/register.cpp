/*
 * Adds both analytics component types to the registry that the caller passes in.
 */
#include "analytics/register.hpp"

#include "analytics/analytics_event_sender.hpp"
#include "analytics/sdk_init.hpp"
#include "engine/reflection/reflection.hpp"

void RegisterAnalyticsTypes(engine::TypeRegistry& registry) {
    registry.Component<AnalyticsEventSender>();
    registry.Component<SDKInit>();
}
