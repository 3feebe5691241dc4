/*
 * Checks sound handling at three depths: requests made through Audio in a running UI world, the
 * coding of WAV files, and the sample arithmetic of AudioMixer. In the world tests a request
 * passes through Audio to a SilentAudio, whose record is turned into text lines and compared, so
 * what reached the device is judged without hearing it. Most of those tests begin with a press,
 * since nothing reaches the record before one. The WAV and mixer tests need no world and work on
 * small sample lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/audio/audio_settings.hpp"
#include "engine/audio/click_sound.hpp"
#include "engine/audio/silent_audio.hpp"
#include "engine/audio/sound_clip.hpp"
#include "engine/reflection/content_error.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact on platforms that translate line ends. The bytes need not form
// a valid WAV file, which the tests of refused files rely on.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A world whose audio plays from a folder of two short sounds and a track into a record.
class AudioWorld : public testing_support::UiWorld {
protected:
    AudioWorld() {
        // The test name plus a random number keeps tests that run side by side out of each other's
        // folders, which the destructor deletes whole.
        folder = fs::temp_directory_path() /
                 ("gg_audio_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        const std::vector<std::int16_t> samples(100, 1000);
        for (const char* name : {"tap", "merge", "music"}) {
            WriteBytes(folder / (std::string(name) + ".wav"),
                       engine::EncodeWav(samples, engine::SoundClip::kSampleRate));
        }
        // Audio takes ownership of the device, so the raw pointer is taken before the move and
        // only used to read the record.
        auto backend = std::make_unique<engine::SilentAudio>();
        silent = backend.get();
        audio().SetSoundFolder([this] { return folder; });
        audio().SetBackend(std::move(backend));
    }
    ~AudioWorld() override { fs::remove_all(folder); }

    engine::Audio& audio() { return world.Extension<engine::Audio>(); }
    // The record as "kind name" lines.
    std::vector<std::string> Record() const {
        std::vector<std::string> lines;
        for (const engine::SilentAudio::Entry& entry : silent->record()) {
            // An entry without a name gives its kind alone, with no trailing space, so "suspend"
            // can be compared as it is.
            lines.push_back(entry.name.empty() ? entry.kind : entry.kind + " " + entry.name);
        }
        return lines;
    }
    void FirstTouch() {
        PressAt({1, 1});
        ReleaseAt({1, 1});
    }

    fs::path folder;
    engine::SilentAudio* silent = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(AudioWorld, NothingSoundsBeforeTheFirstPressAndTheAskedMusicStartsWithIt) {
    // The two early requests fare differently: the music is remembered and starts with the press,
    // while the tap is dropped for good, so no "sound tap" follows later.
    audio().PlayMusic("music", 0.5f);
    audio().PlaySound("tap");
    Frames(2);
    EXPECT_EQ(Record(), Lines{});
    FirstTouch();
    audio().PlaySound("merge", 0.25f);
    // Asking again for the track that plays keeps it going.
    audio().PlayMusic("music", 0.5f);
    EXPECT_EQ(Record(), (Lines{"music music", "sound merge"}));
    EXPECT_FLOAT_EQ(silent->record().back().volume, 0.25f);
}

TEST_F(AudioWorld, TheStoreSwitchesSilenceSoundsAndMusicFromTheNextFrame) {
    FirstTouch();
    audio().PlayMusic("music");
    // Writing the settings does nothing by itself; the frame run afterwards applies them.
    // Switching off gives "music stop" and swallows the first tap. Switching on gives "music
    // music" again without a new PlayMusic call, so the wanted track outlives the silence.
    engine::AudioSettings::SetSoundEnabled(world.prefs(), false);
    engine::AudioSettings::SetMusicEnabled(world.prefs(), false);
    Frames(1);
    audio().PlaySound("tap");
    engine::AudioSettings::SetMusicEnabled(world.prefs(), true);
    engine::AudioSettings::SetSoundEnabled(world.prefs(), true);
    Frames(1);
    audio().PlaySound("tap");
    EXPECT_EQ(Record(), (Lines{"music music", "music stop", "music music", "sound tap"}));
    // The default of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(world.prefs().GetInt("MusicEnabled", -1), 1);
    EXPECT_FALSE(world.prefs().HasKey("Unrelated"));
}

TEST_F(AudioWorld, AHiddenWindowSuspendsTheDeviceAndDropsSounds) {
    FirstTouch();
    audio().PlayMusic("music");
    audio().SetHidden(true);
    audio().PlaySound("tap");
    // Hiding a window that is already hidden adds no second "suspend", and the tap asked for while
    // hidden is not played on return.
    audio().SetHidden(true);
    audio().SetHidden(false);
    audio().PlaySound("tap");
    EXPECT_EQ(Record(), (Lines{"music music", "suspend", "resume", "sound tap"}));
}

// A window opens its sound device on another thread, so the device can arrive mid-game.
TEST_F(AudioWorld, ADeviceArrivingLateStaysQuietWhileHiddenThenTakesUpTheMusic) {
    FirstTouch();
    audio().PlayMusic("music");
    audio().SetHidden(true);
    auto late = std::make_unique<engine::SilentAudio>();
    // The pointer moves to the new device here, because Record must read the one that is now in
    // use.
    silent = late.get();
    audio().SetBackend(std::move(late));
    audio().PlaySound("tap");
    audio().SetHidden(false);
    // The new device is suspended at once since the window is hidden, and receives the music only
    // after "resume", though the track was asked for before it existed.
    EXPECT_EQ(Record(), (Lines{"suspend", "resume", "music music"}));
}

TEST_F(AudioWorld, AMissingSoundIsReportedOnceAndStaysSilent) {
    FirstTouch();
    audio().PlaySound("nope");
    audio().PlaySound("nope");
    EXPECT_EQ(Record(), Lines{});
    // An assertion rather than an expectation, since indexing an empty list on the next line would
    // be undefined.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("nope.wav"), std::string::npos) << Errors()[0];
}

// There is no FirstTouch here: the same click must both unlock the audio and play the button's
// sound. The second click lands off the button and adds no line.
TEST_F(AudioWorld, AClickSoundPlaysWhenItsButtonIsClickedAndTheFirstClickUnlocks) {
    engine::GameObject& button = Widget("Button", nullptr, 100, 100, 80, 80);
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>();
    button.AddComponent<engine::ClickSound>().sound = "tap";
    Frames(1);
    Click(CentreOf(button));
    Click({400, 400});
    EXPECT_EQ(Record(), Lines{"sound tap"});
}

TEST(SoundClip, WaveFilesReadBackAndBadOnesNameTheFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("gg_wav_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    // The list includes both ends of the 16-bit range, where a sign or rounding slip would show.
    const std::vector<std::int16_t> samples{0, 100, -32768, 32767};
    WriteBytes(dir / "mono.wav", engine::EncodeWav(samples, 11025));
    engine::SoundClip clip = engine::ReadWavFile(dir / "mono.wav");
    EXPECT_EQ(clip.sampleRate, 11025);
    EXPECT_EQ(clip.samples, samples);

    // A stereo file is mixed down: the channels' mean.
    std::vector<std::uint8_t> stereo = engine::EncodeWav(std::vector<std::int16_t>{100, 300}, 8000);
    // The patch makes the two mono samples one stereo frame, so 100 and 300 read back as the
    // single sample (100 + 300) / 2 = 200.
    stereo[22] = 2;  // channels
    WriteBytes(dir / "stereo.wav", stereo);
    EXPECT_EQ(engine::ReadWavFile(dir / "stereo.wav").samples, std::vector<std::int16_t>{200});

    std::vector<std::uint8_t> eightBit = engine::EncodeWav(samples, 8000);
    // Offset 34 holds the bits per sample in the standard header, so the file now claims 8 instead
    // of 16 and must be refused.
    eightBit[34] = 8;
    WriteBytes(dir / "eight.wav", eightBit);
    WriteBytes(dir / "text.wav", {'h', 'e', 'l', 'l', 'o'});
    std::vector<std::uint8_t> cut = engine::EncodeWav(samples, 8000);
    // Four bytes are two samples, so the header announces four samples where only two remain.
    cut.resize(cut.size() - 4);
    WriteBytes(dir / "cut.wav", cut);
    // The last name was never written, so a missing file must raise the same error type as a
    // damaged one.
    for (const char* bad : {"eight.wav", "text.wav", "cut.wav", "absent.wav"}) {
        try {
            engine::ReadWavFile(dir / bad);
            ADD_FAILURE() << bad << " was read";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(bad), std::string::npos) << error.what();
        }
    }
    fs::remove_all(dir);
}

TEST(AudioMixer, SoundsAddUpOverTheLoopingMusicAndLoudSumsClip) {
    auto clip = [](std::vector<std::int16_t> samples) {
        auto made = std::make_shared<engine::SoundClip>();
        made->samples = std::move(samples);
        return std::shared_ptr<const engine::SoundClip>(made);
    };
    engine::AudioMixer mixer;
    mixer.PlayMusic(clip({10, 20}), 1);
    mixer.Play(clip({100, 100, 100}), 0.5f);
    mixer.Play(clip({32767, 32767}), 1);
    std::vector<std::int16_t> out(5);
    mixer.Mix(out);
    // The looping music gives 10, 20, 10, 20, 10, the half-volume sound adds 50 to the first three
    // samples and the loud one 32767 to the first two. The first sum, 32827, is held at 32767, and
    // the third is 10 + 50 = 60.
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, 32767, 60, 20, 10}));
    // Both sounds ended within the five samples; the music still loops but is not counted.
    EXPECT_EQ(mixer.playingCount(), 0u);
    mixer.StopMusic();
    // The buffer still holds the earlier mix, so the zeros show that Mix overwrites its output
    // instead of adding to it.
    mixer.Mix(out);
    EXPECT_EQ(out, (std::vector<std::int16_t>(5, 0)));
}

}  // namespace
