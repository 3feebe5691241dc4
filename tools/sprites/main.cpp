// Draws the game's interface sprites, packs them into one atlas, interface.png, and writes each
// sprite's file NAME.json naming its place in it, into the folder given (normally
// content/sprites); with --app-icons, writes the web app's icons as plain PNG files instead.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "atlas.hpp"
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
    const sprites::Atlas atlas = sprites::PackAtlas(sprites::DrawAll());
    const std::filesystem::path png = folder / sprites::kAtlasFile;
    if (!sprites::WritePng(png, atlas.canvas)) {
        std::fprintf(stderr, "cannot write %s\n", png.c_str());
        return 1;
    }
    for (const sprites::AtlasPlace& place : atlas.places) {
        std::ofstream json(folder / (place.name + ".json"));
        json << sprites::SpriteFileText(place) << "\n";
        if (!json) {
            std::fprintf(stderr, "cannot write %s.json\n", place.name.c_str());
            return 1;
        }
    }
    return 0;
}
