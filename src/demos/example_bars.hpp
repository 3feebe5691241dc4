/*
 * Gives each demonstration its own bar type. The scene bars pass themselves to their base
 * template, so their channels are reached through the class, as in
 * FirstExampleProgressBar::UpdateProgress(), and the sender needs no reference to a bar. The two
 * GO bars share a plain base instead and are driven through a reference to one instance.
 */
#pragma once

#include "progress/go_line_progress_bar.hpp"
#include "progress/scene_line_progress_bar.hpp"
#include "progress/scene_stage_progress_bar.hpp"

// The demonstrations' own bar classes, so that each demonstration's channels are its own.

class FirstExampleProgressBar : public SceneLineProgressBar<FirstExampleProgressBar> {
public:
    ENGINE_TYPE_NAME("FirstExampleProgressBar")
    static void Reflect(engine::TypeBuilder<FirstExampleProgressBar>& type);
};

class SecondExampleProgressBar : public SceneLineProgressBar<SecondExampleProgressBar> {
public:
    ENGINE_TYPE_NAME("SecondExampleProgressBar")
    static void Reflect(engine::TypeBuilder<SecondExampleProgressBar>& type);
};

// Fed by ExampleTree; its finish event is what tells ExampleTreeController that a tree has fallen.
class HealthExampleTreeProgressBar : public SceneLineProgressBar<HealthExampleTreeProgressBar> {
public:
    ENGINE_TYPE_NAME("HealthExampleTreeProgressBar")
    static void Reflect(engine::TypeBuilder<HealthExampleTreeProgressBar>& type);
};

// Its finish event belongs to the instance, so a listener must hold the bar to add or remove a
// handler.
class ExampleGOProgressBar : public GOLineProgressBar {
public:
    ENGINE_TYPE_NAME("ExampleGOProgressBar")
    static void Reflect(engine::TypeBuilder<ExampleGOProgressBar>& type);
};

// Adds nothing to the base but its own type, which keeps it distinct from ExampleGOProgressBar in
// typed references.
class ExampleGOLineProgressBar : public GOLineProgressBar {
public:
    ENGINE_TYPE_NAME("ExampleGOLineProgressBar")
    static void Reflect(engine::TypeBuilder<ExampleGOLineProgressBar>& type);
};

// Completed stage points play the point template's "StageComplete" state.
class ExampleStageBar : public SceneStageProgressBar<ExampleStageBar> {
public:
    ENGINE_TYPE_NAME("ExampleStageBar")
    void OnCreate() override;
    static void Reflect(engine::TypeBuilder<ExampleStageBar>& type);
};

// Shows the number of felled trees, from 0 up to the controller's felledTreesCountToWin.
class StageExampleTreeProgressBar : public SceneStageProgressBar<StageExampleTreeProgressBar> {
public:
    ENGINE_TYPE_NAME("StageExampleTreeProgressBar")
    static void Reflect(engine::TypeBuilder<StageExampleTreeProgressBar>& type);
};
