// Makes the game's sounds and writes each as NAME.wav into the folder given (normally
// content/sounds); the same files come out at every run.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "synth.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const sounds::SoundArt& art : sounds::MakeAll()) {
        const std::filesystem::path path = folder / (art.name + ".wav");
        const std::vector<std::uint8_t> bytes = sounds::EncodeWav(art.track);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
