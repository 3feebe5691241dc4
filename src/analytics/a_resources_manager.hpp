#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/type_name.hpp"
#include "engine/content/resources.hpp"
#include "engine/world/component.hpp"
#include "engine/world/world.hpp"

namespace Quilvex {

// The base of components that load assets shipped with the game by path: single assets,
// numbered series, whole folders by asset name and records kept as JSON text. Unloading unused
// assets is deferred to the next frame, so any number of requests in a frame cost one unload.
class AResourcesManager : public engine::Component {
public:
    ENGINE_TYPE_NAME("Quilvex.AResourcesManager")

    template <class T>
    std::shared_ptr<const T> Load(std::string_view path) {
        return Loader().Load<T>(path);
    }

    // The series path + startIndex, path + startIndex + 1, ... up to the first missing number.
    template <class T>
    std::vector<std::shared_ptr<const T>> LoadIterator(std::string_view path,
                                                       std::int32_t startIndex) {
        std::vector<std::shared_ptr<const T>> series;
        for (std::int32_t index = startIndex;; ++index) {
            auto asset = Load<T>(std::string(path) + std::to_string(index));
            if (!asset) {
                break;
            }
            series.push_back(std::move(asset));
        }
        LogLoaded<T>(path, series.size());
        return series;
    }

    // Every asset of the folder by name; of two with one name, the one loaded last stays.
    template <class T>
    std::map<std::string, std::shared_ptr<const T>> LoadDictionary(std::string_view path) {
        std::map<std::string, std::shared_ptr<const T>> byName;
        for (auto& [name, asset] : Loader().LoadAllNamed<T>(path)) {
            byName[name] = std::move(asset);
        }
        LogLoaded<T>(path, byName.size());
        return byName;
    }

    // A record read from the JSON text asset at the path, or none when there is no such file.
    template <class T>
    std::optional<T> LoadJson(std::string_view file) {
        std::shared_ptr<const engine::TextAsset> text = Load<engine::TextAsset>(file);
        if (!text) {
            world().log().Info("[ JSON: " + std::string(file) + " not found !");
            return std::nullopt;
        }
        return Loader().FromJson<T>(text->text);
    }

    void UnloadUnusedAssets() { _needUnload = true; }

    template <class T>
    void DebugCheckNbResources(std::string_view /*path*/, std::int32_t /*expectedCount*/) {}

    void OnUpdate() override;

private:
    engine::Resources& Loader() { return world().Extension<engine::Resources>(); }

    template <class T>
    void LogLoaded(std::string_view path, std::size_t count) {
        world().log().Info("[" + std::string(path) + "] : " + std::to_string(count) + " " +
                           std::string(ShortName(engine::TypeNameOf<T>())) + " load !");
    }
    static std::string_view ShortName(std::string_view fullName);

    bool _needUnload = false;
};

}  // namespace Quilvex
