/*
 * Lets a test see the order of lifecycle steps: each override notes its step in a journal that
 * several probes can share, which puts their steps in one sequence. Create, Start and Update then
 * also run a hook if the test has set one.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"

namespace testing_support {

// A component that records every lifecycle step it gets as "name.Step".
class Probe : public engine::Component {
public:
    ENGINE_TYPE_NAME("Tests.Probe")

    explicit Probe(std::vector<std::string>* journal = nullptr, std::string name = "")
        : journal_(journal), name_(std::move(name)) {}

    // Each hook runs after its step is noted, so whatever it causes appears later in the journal.
    std::function<void()> onCreate, onStart, onUpdate;
    // Physics steps are recorded only on request, since their count per frame varies.
    bool recordPhysics = false;

    void OnCreate() override {
        Note("Create");
        if (onCreate) {
            onCreate();
        }
    }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override {
        Note("Start");
        if (onStart) {
            onStart();
        }
    }
    void OnUpdate() override {
        Note("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnLateUpdate() override { Note("LateUpdate"); }
    void OnFixedUpdate() override {
        if (recordPhysics) {
            Note("FixedUpdate");
        }
    }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    void Note(const char* step) {
        if (journal_ != nullptr) {
            journal_->push_back(name_ + "." + step);
        }
    }
    // Not owned; null records nothing. It must outlive the probe's last step, since OnDestroy
    // writes to it too.
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace testing_support
