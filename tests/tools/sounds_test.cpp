/*
 * Checks the sounds two ways: the shipped WAV files must equal the generator's output byte for
 * byte, and the generated samples must keep to limits of length, loudness and quiet ends. The
 * second test never reads the files, so it speaks for them only while the first one passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/files.hpp"
#include "synth.hpp"

namespace {

using testing_support::ReadFile;

TEST(Sounds, ShippedFilesAreWhatTheGeneratorMakes) {
    const std::filesystem::path folder = std::filesystem::path(GG_CONTENT_DIR) / "sounds";
    std::set<std::string> made;
    for (const sounds::SoundArt& art : sounds::MakeAll()) {
        const std::vector<std::uint8_t> wav = sounds::EncodeWav(art.track);
        // Compared inside EXPECT_TRUE, so a failure prints the hint and not the binary content.
        EXPECT_TRUE(ReadFile(folder / (art.name + ".wav")) == std::string(wav.begin(), wav.end()))
            << art.name << ".wav differs from the generator's sound: run `make sounds`";
        made.insert(art.name);
    }
    // The other direction: a file left behind after its sound was renamed or dropped fails here.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_TRUE(made.contains(entry.path().stem().string()))
            << entry.path() << " is not made by the generator";
    }
}

// Every sound is short, stays below full scale and starts and ends quietly, so none clicks;
// the music's ends meet, so its loop has no seam.
TEST(Sounds, SoundsAreShortUnclippedAndFadeAtTheirEnds) {
    for (const sounds::SoundArt& art : sounds::MakeAll()) {
        const std::vector<float>& samples = art.track.samples;
        ASSERT_FALSE(samples.empty()) << art.name;
        const double seconds = static_cast<double>(samples.size()) / sounds::kSampleRate;
        EXPECT_LE(seconds, art.name == "music" ? 8.0 : 1.2) << art.name;
        float peak = 0;
        for (float sample : samples) {
            peak = std::max(peak, std::abs(sample));
        }
        EXPECT_LT(peak, 0.95f) << art.name;
        EXPECT_GT(peak, 0.1f) << art.name;
        EXPECT_LT(std::abs(samples.back()), 0.05f) << art.name;
        // With the last sample below 0.05, this also holds the first one below 0.1.
        EXPECT_LT(std::abs(samples.front() - samples.back()), 0.05f) << art.name;
    }
}

}  // namespace
