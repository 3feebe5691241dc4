/*
 * Draws a world offscreen and checks the picture against a stored PNG. CompareWithGoldenIn leads:
 * it stops with a skip reason when there is no GL context, draws, then either saves the picture as
 * the new golden image or loads the old one and compares the two pixel by pixel. A failure leaves
 * pictures in the failure folder and puts the renderer's warnings in the message, except when the
 * sizes differ. The drawing relies on the shared context, so Context must have succeeded before
 * Draw runs.
 */
#include "support/golden.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/graphics/texture_file.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "gpu/offscreen_target.hpp"
#include "gpu/world_renderer.hpp"
#include "platform/desktop/gl_window.hpp"

namespace testing_support {

namespace {

namespace fs = std::filesystem;

// RGBA pixels, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// One context serves every comparison of a test program; it is made on first use.
struct SharedContext {
    std::unique_ptr<platform::GlWindow> window;
    // Empty when the window was made, else the text that every comparison reports as its skip
    // reason.
    std::string problem;
};

// The static is initialised once, so a failure is remembered too and later calls do not try again.
SharedContext& Context() {
    static SharedContext context = [] {
        SharedContext made;
        // The golden images are drawn by Mesa's software renderer; on a machine whose Mesa has a
        // GPU driver too, the same renderer keeps the pictures within the tolerance.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        try {
            // This comes after the setenv because Mesa reads the variable while the context is
            // being made; the final 0 there keeps a value that the caller has already set.
            made.window = platform::GlWindow::OpenOffscreen(16, 16);
        } catch (const platform::NoGlContext& error) {
            made.problem = std::string("no GL ES context for golden images: ") + error.what();
        }
        return made;
    }();
    return context;
}

bool Updating() {
    const char* update = std::getenv("GG_UPDATE_GOLDEN");
    // Only the exact text "1" turns updating on; "0", "true" or an empty value leave the golden
    // images alone.
    return update != nullptr && std::string_view(update) == "1";
}

fs::path ContentFor(engine::World& world) {
    const fs::path& own = world.Extension<engine::ContentFolder>().path;
    std::error_code ignored;
    // With an error code, is_directory answers false for a missing or unreadable path instead of
    // throwing, so those fall back to the shipped content as well.
    return fs::is_directory(own, ignored) ? own : fs::path(GG_SHIPPED_CONTENT_DIR);
}

// Sets the world's Screen and leaves it so after the call. The log made here belongs to this one
// drawing, so diagnosticsText gets the renderer's warnings and not those of the world's log.
Picture Draw(engine::World& world, int width, int height, bool blobShadows,
             std::string& diagnosticsText) {
    world.Extension<engine::Screen>() = {width, height};
    auto sink = std::make_shared<engine::CaptureSink>();
    engine::Log diagnostics;
    diagnostics.AddSink(sink);
    Picture picture{width, height, {}};
    {
        // The inner block destroys the target and the renderer before the warnings are gathered,
        // while the log they were given is still alive.
        gpu::WorldRenderer renderer(ContentFor(world), diagnostics);
        renderer.SetBlobShadows(blobShadows);
        gpu::OffscreenTarget target(width, height);
        target.Bind();
        renderer.Draw(world, width, height);
        picture.rgba = target.Read();
    }
    // The framebuffer's alpha depends on blend details that the screen never shows.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) {
        // Alpha is the fourth byte of each pixel, hence the indices 3, 7, 11 and so on.
        picture.rgba[i] = 255;
    }
    for (const std::string& line : sink->Texts(engine::LogLevel::Warning)) {
        diagnosticsText += line + "\n";
    }
    return picture;
}

std::optional<Picture> ReadPng(const fs::path& file) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks stb_image for RGBA whatever the file holds, so the buffer is width * height * 4
    // bytes even if channels comes back as 3.
    std::unique_ptr<unsigned char, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (data == nullptr) {
        return std::nullopt;
    }
    Picture picture{width, height, {}};
    picture.rgba.assign(data.get(), data.get() + static_cast<std::size_t>(width) * height * 4);
    return picture;
}

bool Save(const fs::path& file, const Picture& picture) {
    std::error_code ignored;
    // A folder that cannot be made is not reported here; the write after it then fails and gives
    // false.
    fs::create_directories(file.parent_path(), ignored);
    return engine::WritePng(file, picture.width, picture.height, picture.rgba);
}

struct Difference {
    int differing = 0;
    int largest = 0;
    Picture image;  // the golden dimmed, differing pixels in red by how much they differ
};

// Both pictures must have the same size, since the golden's length drives the loop and indexes
// both. Alpha is left out of the comparison.
Difference Compare(const Picture& actual, const Picture& golden, int channelTolerance) {
    Difference difference;
    difference.image = golden;
    for (std::size_t i = 0; i < golden.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(actual.rgba[i + c] - golden.rgba[i + c]));
        }
        // Taken over every pixel, including those within the tolerance, so it can be above zero
        // when nothing counts as differing.
        difference.largest = std::max(difference.largest, worst);
        std::uint8_t* out = &difference.image.rgba[i];
        if (worst > channelTolerance) {
            ++difference.differing;
            // Starts at half red so that small differences still show: 11 levels give 139, and
            // from 127 levels on the red stays at 255.
            out[0] = static_cast<std::uint8_t>(std::min(255, 128 + worst));
            out[1] = out[2] = 0;
        } else {
            // The sum of three channels over 12 is a quarter of their average, so white (765)
            // turns into 63 and the red pixels stand out.
            const int grey = (out[0] + out[1] + out[2]) / 12;
            out[0] = out[1] = out[2] = static_cast<std::uint8_t>(grey);
        }
    }
    return difference;
}

}  // namespace

std::string GoldenContextProblem() {
    return Context().problem;
}

GoldenOutcome CompareWithGolden(engine::World& world, std::string_view name, int width, int height,
                                GoldenTolerance tolerance) {
    return CompareWithGoldenIn(world, GG_GOLDEN_DIR, GG_GOLDEN_FAILURES_DIR, name, width, height,
                               tolerance);
}

GoldenOutcome CompareWithGoldenIn(engine::World& world, const fs::path& goldenFolder,
                                  const fs::path& failureFolder, std::string_view name, int width,
                                  int height, GoldenTolerance tolerance) {
    GoldenOutcome outcome;
    // Checked before anything is drawn, because the renderer needs the context; matches keeps its
    // default of success.
    if (!Context().problem.empty()) {
        outcome.skipped = Context().problem;
        return outcome;
    }
    std::string diagnostics;
    const Picture actual = Draw(world, width, height, tolerance.blobShadows, diagnostics);
    const std::string file = std::string(name) + ".png";
    const fs::path goldenFile = goldenFolder / file;
    const fs::path actualFile = failureFolder / (std::string(name) + ".actual.png");
    const fs::path diffFile = failureFolder / (std::string(name) + ".diff.png");
    // Updating comes before the golden image is read, so it also works when there is none yet or
    // its size has changed.
    if (Updating()) {
        if (!Save(goldenFile, actual)) {
            outcome.matches = ::testing::AssertionFailure() << "cannot write " << goldenFile;
        }
        return outcome;
    }
    const std::optional<Picture> golden = ReadPng(goldenFile);
    if (!golden) {
        Save(actualFile, actual);
        outcome.matches = ::testing::AssertionFailure()
                          << "there is no golden image " << goldenFile << "; the picture drawn is "
                          << actualFile << " (GG_UPDATE_GOLDEN=1 makes it the golden image)\n"
                          << diagnostics;
        return outcome;
    }
    // Compare relies on equal sizes, so a mismatch ends here, without a diff picture.
    if (golden->width != width || golden->height != height) {
        Save(actualFile, actual);
        outcome.matches = ::testing::AssertionFailure()
                          << "the golden image is " << golden->width << "x" << golden->height
                          << ", the picture drawn " << width << "x" << height << ": " << actualFile;
        return outcome;
    }
    Difference difference = Compare(actual, *golden, tolerance.channel);
    // For 180 x 320 at a share of 0.001 this is 57.6 pixels: 57 differing pixels pass and 58 fail,
    // and the message shows the limit cut to 57.
    const double allowed = tolerance.share * static_cast<double>(width) * height;
    std::error_code ignored;
    if (difference.differing <= allowed) {
        // Clears the pictures of an earlier failed run, so that what lies in the failure folder
        // belongs to a check that still fails.
        fs::remove(actualFile, ignored);
        fs::remove(diffFile, ignored);
        return outcome;
    }
    Save(actualFile, actual);
    Save(diffFile, difference.image);
    outcome.matches = ::testing::AssertionFailure()
                      << difference.differing << " of " << width * height << " pixels differ from "
                      << goldenFile << " by more than " << tolerance.channel << " (at most "
                      << difference.largest << "; allowed: " << static_cast<int>(allowed)
                      << " pixels); see " << actualFile << " and " << diffFile << "\n"
                      << diagnostics;
    return outcome;
}

}  // namespace testing_support
