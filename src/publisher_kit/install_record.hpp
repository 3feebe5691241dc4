#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/random.hpp"

namespace engine {
class World;
}

namespace Quilvex::GameUtils {

struct Experiment;
struct ExperimentsList;

// What the kit keeps of this install in the store: the first run's time, the variant drawn for
// each declared experiment and, only while the player allows analytics, a random id. The kit adds
// it to the analytics events; it is sent nowhere.
class InstallRecord {
public:
    // Reads the record, first storing what the store lacks: the first run's time, and a draw for
    // an experiment met for the first time or whose stored variant content no longer declares.
    void Load(engine::World& world, const ExperimentsList* experiments);

    // The variant this install was given, or the fallback for an undeclared experiment.
    std::string_view Variant(std::string_view experiment, std::string_view fallback) const;

    // Draws and stores an id when the install has none; only for a player who allows analytics.
    void EnsureId(engine::World& world);
    // Forgets the id, in the store too: a player who withdraws consent is no longer known.
    void ForgetId(engine::World& world);

    const std::string& id() const { return id_; }
    std::int64_t firstRun() const { return firstRun_; }
    // The record as one JSON object: "id" (while there is one), "firstRun" in seconds since
    // 1970 and "variants" by experiment name.
    const std::string& Json() const { return json_; }

private:
    // The stored variant when content still declares it, else a new draw, stored.
    std::string VariantOf(engine::World& world, const Experiment& experiment);
    void WriteJson();

    engine::Random random_;
    std::string id_;
    std::int64_t firstRun_ = 0;
    std::vector<std::pair<std::string, std::string>> variants_;
    std::string json_;
};

}  // namespace Quilvex::GameUtils
