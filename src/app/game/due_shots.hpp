#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/game_options.hpp"

namespace app {

// The file name of a frame: "{t}" becomes the game time in its shortest form ("2.5").
std::string FrameFileName(std::string_view pattern, double seconds);

// Writes RGBA pixels, rows from the top, as a PNG file; answers false when it cannot.
using PngWriter = bool (*)(const std::filesystem::path& file, int width, int height,
                           std::span<const std::uint8_t> rgba);

// The screenshots a run asked for, earliest first, each saved from the first frame that reaches
// its game time. The driver that draws gives the PNG writer.
class DueShots {
public:
    explicit DueShots(std::vector<Options::Screenshot> shots);

    void SetWriter(PngWriter write) { write_ = write; }
    bool empty() const { return shots_.empty(); }
    bool done() const { return next_ >= shots_.size(); }
    // Whether a frame at this game time is to be saved.
    bool Due(double gameTime) const;
    // The game time of the last frame to save.
    double lastTime() const;
    // Writes the frame's RGBA pixels, rows from the top, for every shot it is due for.
    void Save(double gameTime, int width, int height, std::span<const std::uint8_t> rgba);
    // The first file that could not be written, if any.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    std::vector<Options::Screenshot> shots_;
    std::size_t next_ = 0;
    PngWriter write_ = nullptr;
    std::optional<std::string> failure_;
};

}  // namespace app
