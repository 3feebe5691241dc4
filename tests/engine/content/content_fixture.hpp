/*
 * Provides a test world with a temporary content folder, a type registry and a library reading
 * from that folder. A test writes its files first, then loads them through the library or the
 * world.
 */
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_library.hpp"
#include "engine/content/content_types.hpp"
#include "support/temp_folder.hpp"
#include "support/test_world.hpp"

namespace content_test {

// A content folder in a fresh temporary directory, filled by the test.
class ContentFolderFixture : public testing_support::TestWorld {
protected:
    ContentFolderFixture() {
        RegisterTestTypes(registry);
        std::filesystem::create_directories(root);
    }

    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it.
        std::ofstream(root / path) << text;
    }

    // Writes a scene file and build.json naming the given scenes.
    void WriteScene(const std::string& name, const std::string& objects) const {
        // The text is pasted in unchecked, so tests can also write malformed scenes.
        Write("scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
    }

    // Returns the first object with that name, or null; the scene keeps ownership.
    engine::GameObject* Find(std::string_view name) {
        for (const auto& object : world.activeScene().objects()) {
            if (object->name() == name) {
                return object.get();
            }
        }
        return nullptr;
    }

    // The order of these members matters: root needs the folder, and the library needs both root
    // and registry.
    testing_support::TempFolder folder{"gg_content"};
    std::filesystem::path root = folder.path() / "content";
    engine::TypeRegistry registry;
    engine::ContentLibrary library{root, registry};
};

}  // namespace content_test
