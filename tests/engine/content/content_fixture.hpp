#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_library.hpp"
#include "engine/content/content_types.hpp"
#include "support/test_world.hpp"

namespace content_test {

// A content folder in a fresh temporary directory, filled by the test.
class ContentFolderFixture : public testing_support::TestWorld {
protected:
    ContentFolderFixture() {
        RegisterTestTypes(registry);
        std::filesystem::remove_all(root.parent_path());
        std::filesystem::create_directories(root);
    }
    ~ContentFolderFixture() override { std::filesystem::remove_all(root.parent_path()); }

    void Write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }

    // Writes a scene file and build.json naming the given scenes.
    void WriteScene(const std::string& name, const std::string& objects) const {
        Write("scenes/" + name + ".json", "{\"objects\": [" + objects + "]}");
    }

    engine::GameObject* Find(std::string_view name) {
        for (const auto& object : world.activeScene().objects()) {
            if (object->name() == name) {
                return object.get();
            }
        }
        return nullptr;
    }

    static std::string FolderName() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("gg_content_") + test->test_suite_name() + "_" + test->name();
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    }

    std::filesystem::path root = std::filesystem::temp_directory_path() / FolderName() / "content";
    engine::TypeRegistry registry;
    engine::ContentLibrary library{root, registry};
};

}  // namespace content_test
