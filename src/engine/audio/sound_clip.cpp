/*
 * Converts between WAVE bytes and mono 16-bit samples. ReadWavFile loads a whole file into memory
 * and passes it to Decode, which walks the chunks, remembers the format and returns a clip at the
 * first data chunk; each failure leaves as a ContentError that starts with the path. EncodeWav
 * goes the other way, writing a fixed header and then the samples, with the little-endian helpers
 * serving both directions.
 */
#include "engine/audio/sound_clip.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/reflection/content_error.hpp"

namespace engine {

namespace {

// Starts at the last byte, the most significant one: the bytes 0x40 0x1F give 0x1F, then 0x1F40,
// which is 8000. A count above 4 would push bits out of the result.
std::uint32_t ReadLe(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Appended a byte at a time: GCC 12 takes inserting a brace list for an overflow at -O3.
void WriteTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

// Lowest byte first; with a count below 4 the upper bytes of the value are dropped.
void WriteLe(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The zeros mean that no format has been read yet, so a data chunk that comes before the format
// fails Decode's check.
struct WavFormat {
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Walks the chunks after the RIFF header: "fmt " gives the form, "data" the samples.
SoundClip Decode(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    auto fail = [&name](const char* why) { return ContentError(name + ": " + why); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw fail("not a WAVE file");
    }
    WavFormat format;
    std::size_t at = 12;
    // Goes on only while a full 8-byte chunk header remains; a shorter tail is ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = ReadLe(chunk + 4, 4);
        // Compares with what is left instead of adding size to the offset, a sum that could wrap
        // where size_t has 32 bits. The loop condition keeps the subtraction from going below
        // zero.
        if (size > bytes.size() - at - 8) {
            throw fail("a chunk runs past the end of the file");
        }
        // The fields read below end at byte 16 of the chunk's body, hence the least size; a
        // shorter format chunk is skipped like an unknown one.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (ReadLe(chunk + 8, 2) != 1) {
                throw fail("only PCM samples are read");
            }
            format.channels = static_cast<int>(ReadLe(chunk + 10, 2));
            format.sampleRate = static_cast<int>(ReadLe(chunk + 12, 4));
            format.bits = static_cast<int>(ReadLe(chunk + 22, 2));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (format.bits != 16 || format.channels < 1 || format.channels > 2 ||
                format.sampleRate <= 0) {
                throw fail("only 16-bit mono or stereo samples are read");
            }
            SoundClip clip;
            clip.sampleRate = format.sampleRate;
            // The division drops an incomplete last frame: 10 bytes of stereo make 2 frames and
            // leave 2 bytes unread.
            const std::size_t frames = size / (2u * static_cast<std::size_t>(format.channels));
            clip.samples.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                int sum = 0;
                for (int c = 0; c < format.channels; ++c) {
                    // Channels alternate within a frame: in stereo, channel 1 of frame 3 lies (3 *
                    // 2 + 1) * 2 = 14 bytes into the data.
                    const std::size_t offset = at + 8 + (i * format.channels + c) * 2;
                    // The cast brings back the sign: 0xFFFF is read as 65535 and becomes -1.
                    sum += static_cast<std::int16_t>(ReadLe(bytes.data() + offset, 2));
                }
                // The average of two 16-bit values fits 16 bits again; 100 and -300 give -100.
                clip.samples[i] = static_cast<std::int16_t>(sum / format.channels);
            }
            return clip;
        }
        // RIFF pads chunks to an even length without counting the pad byte in size: a body of 5
        // bytes moves on by 14.
        at += 8 + size + (size & 1);
    }
    throw fail("no samples in the file");
}

}  // namespace

SoundClip ReadWavFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(path.string() + ": cannot read the sound file");
    }
    // One read of the whole file: byte by byte, the browser's file system takes milliseconds.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // If the size cannot be told, the buffer stays empty, the read of zero bytes succeeds and
    // Decode refuses the result, as it does an empty file.
    std::vector<std::uint8_t> bytes(error ? 0 : static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()))) {
        throw ContentError(path.string() + ": cannot read the sound file");
    }
    return Decode(bytes, path.string());
}

std::vector<std::uint8_t> EncodeWav(std::span<const std::int16_t> samples, int sampleRate) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    // The header takes 44 bytes: 12 for RIFF, 24 for the format chunk and 8 for the data chunk's
    // header. The RIFF size below leaves out its own first 8 bytes, hence 36.
    out.reserve(44 + dataSize);
    WriteTag(out, "RIFF");
    WriteLe(out, 36 + dataSize, 4);
    WriteTag(out, "WAVEfmt ");
    WriteLe(out, 16, 4);
    WriteLe(out, 1, 2);  // PCM
    WriteLe(out, 1, 2);  // mono
    WriteLe(out, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second, at 2 bytes a sample: a rate of 8000 gives 16000. The next field is the
    // size of one frame.
    WriteLe(out, static_cast<std::uint32_t>(sampleRate * 2), 4);
    WriteLe(out, 2, 2);
    WriteLe(out, 16, 2);
    WriteTag(out, "data");
    WriteLe(out, dataSize, 4);
    for (std::int16_t sample : samples) {
        WriteLe(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

}  // namespace engine
