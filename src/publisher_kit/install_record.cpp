/*
 * Reads the install's record from the store, fills in what is missing and keeps a JSON copy of it.
 * Load has to run first, since it seeds the generator that the variant draws and the id draw
 * share. Load never makes an id: EnsureId draws one and ForgetId drops it, and both rebuild the
 * JSON so that it matches the members.
 */
#include "publisher_kit/install_record.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

#include "engine/base/json_writer.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/experiments.hpp"
#include "publisher_kit/kit_environment.hpp"
#include "publisher_kit/kit_keys.hpp"

namespace Quilvex::GameUtils {

namespace {

// A run with a seed draws the same install every time; a player's own draws from the system's
// entropy, so that installs differ.
std::uint64_t DrawSeed(engine::World& world) {
    if (const auto& seed = world.Extension<KitEnvironment>().drawSeed; seed.has_value()) {
        // XOR with a constant is reversible, so different run seeds still give different draw
        // seeds.
        return *seed ^ 0x6b69745f696e7374ull;
    }
    std::random_device entropy;
    // Two draws fill the high and low halves; the cast widens the first, as a 32-bit value cannot
    // be shifted by 32.
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

std::int64_t NowInSeconds() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count();
}

}  // namespace

void InstallRecord::Load(engine::World& world, const ExperimentsList* experiments) {
    engine::PrefsStore& prefs = world.prefs();
    random_.Seed(DrawSeed(world));
    // Written only while absent, so later runs keep the first run's time.
    if (!prefs.HasKey(PrefsInstallTime)) {
        prefs.SetString(PrefsInstallTime, std::to_string(NowInSeconds()));
    }
    firstRun_ = std::strtoll(prefs.GetString(PrefsInstallTime, "0").c_str(), nullptr, 10);
    id_ = prefs.GetString(PrefsInstallId, "");
    variants_.clear();
    if (experiments != nullptr) {
        for (const Experiment& experiment : experiments->experiments) {
            // An experiment without variants has nothing to draw from; Variant then answers its
            // fallback.
            if (!experiment.variants.empty()) {
                variants_.emplace_back(experiment.name, VariantOf(world, experiment));
            }
        }
    }
    WriteJson();
}

std::string InstallRecord::VariantOf(engine::World& world, const Experiment& experiment) {
    engine::PrefsStore& prefs = world.prefs();
    const std::string key = std::string(PrefsExperimentPrefix) + experiment.name;
    const std::vector<std::string>& variants = experiment.variants;
    // HasKey tells a stored empty text from no entry, which matters if content declares an empty
    // variant.
    if (std::string stored = prefs.GetString(key, "");
        prefs.HasKey(key) &&
        std::find(variants.begin(), variants.end(), stored) != variants.end()) {
        return stored;
    }
    // The index relies on Range leaving out its upper bound, since size() is one past the last
    // variant.
    const std::string& drawn =
        variants[static_cast<std::size_t>(random_.Range(0, static_cast<int>(variants.size())))];
    prefs.SetString(key, drawn);
    return drawn;
}

// The view points into variants_ or at the caller's fallback, so it must not be kept across
// another Load.
std::string_view InstallRecord::Variant(std::string_view experiment,
                                        std::string_view fallback) const {
    for (const auto& [name, value] : variants_) {
        if (name == experiment) {
            return value;
        }
    }
    return fallback;
}

void InstallRecord::EnsureId(engine::World& world) {
    if (!id_.empty()) {
        return;
    }
    id_.resize(16);
    for (char& digit : id_) {
        // Sixteen hex digits of 4 bits each make a 64-bit id.
        digit = "0123456789abcdef"[random_.Range(0, 16)];
    }
    world.prefs().SetString(PrefsInstallId, id_);
    WriteJson();
}

void InstallRecord::ForgetId(engine::World& world) {
    world.prefs().DeleteKey(PrefsInstallId);
    id_.clear();
    WriteJson();
}

void InstallRecord::WriteJson() {
    engine::JsonObjectWriter variants;
    variants.Begin();
    for (const auto& [name, value] : variants_) {
        variants.Member(name, value);
    }
    engine::JsonObjectWriter record;
    record.Begin();
    if (!id_.empty()) {
        record.Member("id", id_);
    }
    json_ = record.Member("firstRun", firstRun_).JsonMember("variants", variants.End()).End();
}

}  // namespace Quilvex::GameUtils
