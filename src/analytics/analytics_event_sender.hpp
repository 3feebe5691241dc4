#pragma once

#include "engine/world/component.hpp"

// Reports each level's start and end to the publisher's kit, from the event hub's game events.
class AnalyticsEventSender : public engine::Component {
public:
    ENGINE_TYPE_NAME("AnalyticsEventSender")

    void SendPlayerStartedLvl();
    void SendPlayerCompletedlvl();
    void SendPlayerFailedlvl();
    void SendPlayerRestartedlvl() {}

    void OnStart() override;
};
