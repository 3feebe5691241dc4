/*
 * Writes a running game's input as session text and feeds stored events back into a later run.
 * SessionRecorder writes the settings once, then BeginFrame opens a block and the source made by
 * Wrap adds to it: its Poll compares the input state before and after the inner source ran and
 * writes the difference as events. BeginFrame must therefore come before that frame's Poll, or the
 * events land under the previous frame. ReplayInput goes the other way and applies a frame's
 * events to the state in order.
 */
#include "app/game/session_file.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace app {

namespace {

using Kind = engine::InputEventKind;

// The shortest text that reads back as the same number.
template <class Number>
std::string Shortest(Number value) {
    char text[64];
    // The browser's standard library has no floating-point to_chars; printf finds the same digits.
#if defined(__EMSCRIPTEN__)
    constexpr bool kPrintf = std::is_floating_point_v<Number>;
#else
    constexpr bool kPrintf = false;
#endif
    if constexpr (kPrintf) {
        // Precision grows until the text reads back equal: 0.5 stops at one digit, while 17 digits
        // are enough for any double.
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
            if (static_cast<Number>(std::strtod(text, nullptr)) == value) {
                break;
            }
        }
        return text;
    } else {
        auto result = std::to_chars(text, text + sizeof text, value);
        return std::string(text, result.ptr);
    }
}

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Records the change a frame's poll made to the input, as events that make the same change when
// applied in order to the state before it.
class RecordingInput final : public engine::InputSource {
public:
    RecordingInput(SessionRecorder& recorder, std::unique_ptr<engine::InputSource> inner)
        : recorder_(recorder), inner_(std::move(inner)) {}

    void Poll(double realTime, engine::InputState& state) override {
        if (!inner_) {
            return;
        }
        // The inner source changes the state in place, so the comparison needs a copy from before
        // the call.
        before_ = state;
        inner_->Poll(realTime, state);
        RecordPointer(state);
        RecordKeys(state);
    }

private:
    void RecordPointer(const engine::InputState& after) {
        const bool moved = after.pointerPosition.x != before_.pointerPosition.x ||
                           after.pointerPosition.y != before_.pointerPosition.y;
        // A press carries its own position, so a move in the same frame gets no line of its own.
        const SessionEvent press{Kind::Press, after.pointerPosition, {}};
        const SessionEvent release{Kind::Release, {}, {}};
        if (after.pointerPressed && after.pointerReleased) {
            // Held at the end: it was let go, then pressed again; otherwise pressed and let go.
            recorder_.Write(after.pointerHeld ? release : press);
            recorder_.Write(after.pointerHeld ? press : release);
        } else if (after.pointerPressed) {
            recorder_.Write(press);
        } else {
            // A release has no position, so the move goes first and the pointer is let go where it
            // ended.
            if (moved) {
                recorder_.Write({Kind::Move, after.pointerPosition, {}});
            }
            // A cancel takes precedence over a release, so a hold gets one ending event. A hold
            // that disappears without the released flag still counts as a release.
            if (after.pointerCancelled) {
                recorder_.Write({Kind::Cancel, {}, {}});
            } else if (after.pointerReleased || (before_.pointerHeld && !after.pointerHeld)) {
                recorder_.Write(release);
            }
        }
    }

    void RecordKeys(const engine::InputState& after) {
        // A key held before and pressed again must have gone up in between, so its key up is
        // written here, ahead of the key down in the next loop.
        for (const std::string& key : before_.keysHeld) {
            if (!Contains(after.keysHeld, key) || Contains(after.keysPressed, key)) {
                recorder_.Write({Kind::KeyUp, {}, key});
            }
        }
        for (const std::string& key : after.keysPressed) {
            recorder_.Write({Kind::KeyDown, {}, key});
            // Pressed in this frame but not held at its end: the tap is written as down, then up.
            if (!Contains(after.keysHeld, key)) {
                recorder_.Write({Kind::KeyUp, {}, key});
            }
        }
    }

    SessionRecorder& recorder_;
    std::unique_ptr<engine::InputSource> inner_;
    engine::InputState before_;
};

const char* ProviderName(AdsProvider ads) {
    return ads == AdsProvider::Dummy ? "dummy" : "simulated";
}

}  // namespace

// Only the recorded settings are replaced; the other options stay as the caller gave them.
Options Session::Apply(Options options) const {
    options.seed = seed;
    options.scene = scene;
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    options.ads = ads;
    options.adFill = adFill;
    return options;
}

SessionRecorder::SessionRecorder(const std::filesystem::path& file, const Options& options)
    : file_(file),
      out_(file, std::ios::binary | std::ios::trunc),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight) {
    if (!out_) {
        throw SessionError(file.string() + ": cannot be written");
    }
    out_ << "# A Groove Grid session. Play it back with: groovegrid --headless --replay FILE\n"
         << "# Each frame's length in seconds, then its screen size when it changed and its\n"
         << "# input: press X Y, move X Y (pixels from the bottom left), release, key down|up "
            "NAME.\n"
         << kSessionHeader << "\n"
         << "seed " << options.seed << "\n";
    // Without a scene line the reader leaves Session::scene empty, which is the same value.
    if (!options.scene.empty()) {
        out_ << "scene " << options.scene << "\n";
    }
    out_ << "ads " << ProviderName(options.ads) << " " << Shortest(options.adFill) << "\n"
         << "screen " << screenWidth_ << " " << screenHeight_ << "\n";
}

SessionRecorder::~SessionRecorder() {
    // The result is dropped here, so a caller that must know whether the writes succeeded has to
    // call Finish itself.
    Finish();
}

void SessionRecorder::BeginFrame(double seconds, int screenWidth, int screenHeight) {
    // The frame before is complete: it goes to the file, in case the run ends without warning.
    out_.flush();
    out_ << "frame " << Shortest(seconds) << "\n";
    // A size line appears only on a change: after a start at 720 by 1280, frames of that size have
    // none, and the first frame at 1280 by 720 gets one.
    if (screenWidth != screenWidth_ || screenHeight != screenHeight_) {
        screenWidth_ = screenWidth;
        screenHeight_ = screenHeight;
        out_ << "  screen " << screenWidth << " " << screenHeight << "\n";
    }
}

std::unique_ptr<engine::InputSource> SessionRecorder::Wrap(
    std::unique_ptr<engine::InputSource> inner) {
    // The wrapper keeps a reference to this recorder, so the recorder must outlive it.
    return std::make_unique<RecordingInput>(*this, std::move(inner));
}

// The words and their order must match what the session reader accepts. A key's name goes last
// because the reader takes the rest of the line as the name.
void SessionRecorder::Write(const SessionEvent& event) {
    switch (event.kind) {
        case Kind::Press:
        case Kind::Move:
            out_ << (event.kind == Kind::Press ? "  press " : "  move ")
                 << Shortest(event.position.x) << " " << Shortest(event.position.y) << "\n";
            break;
        case Kind::Release:
            out_ << "  release\n";
            break;
        case Kind::Cancel:
            out_ << "  cancel\n";
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            out_ << (event.kind == Kind::KeyDown ? "  key down " : "  key up ") << event.key
                 << "\n";
            break;
    }
}

bool SessionRecorder::Finish() {
    // Buffered text may fail only when it is written out, so the flush comes before the stream's
    // state is read. The failure state sticks, so an earlier failed write is reported too.
    out_.flush();
    return static_cast<bool>(out_);
}

// Only a pointer to the frame's events is kept, so the vector given to SetFrame must live until
// this call. Clearing the pointer afterwards makes a second poll without a new SetFrame change
// nothing.
void ReplayInput::Poll(double, engine::InputState& state) {
    if (events_ == nullptr) {
        return;
    }
    for (const SessionEvent& event : *events_) {
        state.Apply(event.kind, event.position, event.key);
    }
    events_ = nullptr;
}

}  // namespace app
