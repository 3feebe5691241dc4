/*
 * Forwards a level's start, win and loss from the observer hub to QXManager, once OnStart has
 * subscribed the handlers. A restart is subscribed as well, but its handler is empty, so nothing
 * is sent for it.
 */
#include "analytics/analytics_event_sender.hpp"

#include "core/observer.hpp"
#include "levels/level_manager.hpp"
#include "publisher_kit/qx_manager.hpp"

using Quilvex::GameUtils::QXManager;

void AnalyticsEventSender::OnStart() {
    Templates::Observer& hub = Templates::Observer::Instance();
    hub.OnStartGame.Add<&AnalyticsEventSender::SendPlayerStartedLvl>(this);
    hub.OnWinLevel.Add<&AnalyticsEventSender::SendPlayerCompletedlvl>(this);
    hub.OnLoseLevel.Add<&AnalyticsEventSender::SendPlayerFailedlvl>(this);
    hub.OnRestartScene.Add<&AnalyticsEventSender::SendPlayerRestartedlvl>(this);
}

void AnalyticsEventSender::SendPlayerStartedLvl() {
    // Read when the event fires, so the number is the one LevelManager holds at that moment.
    const std::int32_t level =
        Templates::LevelManagement::LevelManager::Instance().CurrentDisplayLevelNumber();
    QXManager::instance().OnGameStarted(level);
}

void AnalyticsEventSender::SendPlayerCompletedlvl() {
    QXManager::instance().OnGameFinished(true, 0);
}

void AnalyticsEventSender::SendPlayerFailedlvl() {
    QXManager::instance().OnGameFinished(false, 0);
}
