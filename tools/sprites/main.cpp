// Draws the game's interface sprites and writes each as NAME.png with the sprite file NAME.json
// beside it, into the folder given (normally content/sprites); with --app-icons, writes the web
// app's icons as plain PNG files instead.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "png_writer.hpp"
#include "sprite_set.hpp"

int main(int argc, char** argv) {
    const bool appIcons = argc == 3 && std::string(argv[1]) == "--app-icons";
    if (argc != 2 && !appIcons) {
        std::fprintf(stderr, "usage: %s [--app-icons] OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    std::filesystem::create_directories(folder);
    if (appIcons) {
        for (const sprites::SpriteArt& icon : sprites::DrawAppIcons()) {
            if (!sprites::WritePng(folder / (icon.name + ".png"), icon.canvas)) {
                std::fprintf(stderr, "cannot write %s.png\n", icon.name.c_str());
                return 1;
            }
        }
        return 0;
    }
    for (const sprites::SpriteArt& art : sprites::DrawAll()) {
        const std::string png = art.name + ".png";
        if (!sprites::WritePng(folder / png, art.canvas)) {
            std::fprintf(stderr, "cannot write %s\n", (folder / png).c_str());
            return 1;
        }
        std::ofstream json(folder / (art.name + ".json"));
        json << "{\"texture\": \"sprites/" << png << "\", \"rect\": [0, 0, " << art.canvas.width()
             << ", " << art.canvas.height()
             << "], \"pivot\": [0.5, 0.5], \"pixelsPerUnit\": 100}\n";
        if (!json) {
            std::fprintf(stderr, "cannot write %s.json\n", art.name.c_str());
            return 1;
        }
    }
    return 0;
}
