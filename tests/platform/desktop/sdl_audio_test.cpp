#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/desktop/audio_opener.hpp"
#include "platform/desktop/sdl_audio.hpp"

namespace {

// SDL's disk driver writes what the device would play to a file, so the mix can be read back.
TEST(SdlAudio, PlayedSoundsReachTheDeviceMixedAtTheirVolume) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("gg_sdl_audio_" + std::to_string(std::random_device{}()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::unique_ptr<platform::SdlAudio> audio = platform::SdlAudio::Open();
    if (!audio) {
        GTEST_SKIP() << "SDL has no disk audio driver here: " << SDL_GetError();
    }
    auto clip = std::make_shared<engine::SoundClip>();
    clip->samples.assign(2000, 12000);
    audio->PlaySound("tone", clip, 0.5f);
    for (int i = 0; i < 20; ++i) {
        audio->Pump();
        SDL_Delay(5);
    }
    audio.reset();
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    ASSERT_GE(bytes.size(), 2000u * sizeof(std::int16_t));
    // The tone at half volume, as 16-bit samples, somewhere in what was played.
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.data());
    int loud = 0;
    for (std::size_t i = 0; i < bytes.size() / 2; ++i) {
        loud += samples[i] == 6000 ? 1 : 0;
    }
    EXPECT_GE(loud, 1000);
}

// The opener answers nothing until its thread has opened the device, then the device once.
TEST(AudioOpener, HandsOverTheDeviceOnceItHasOpened) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<platform::SdlAudio> device;
    bool answeredAgain = false;
    {
        platform::AudioOpener opener;
        for (int i = 0; i < 500 && device == nullptr; ++i) {
            device = opener.TakeIfOpened();
            SDL_Delay(10);
        }
        answeredAgain = opener.TakeIfOpened() != nullptr;
    }
    unsetenv("SDL_AUDIODRIVER");
    if (device == nullptr) {
        GTEST_SKIP() << "SDL has no dummy audio driver here: " << SDL_GetError();
    }
    EXPECT_FALSE(answeredAgain);
}

}  // namespace
