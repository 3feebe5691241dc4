/*
 * Feeds hand-built SDL events to the desktop input and checks the engine state that comes out.
 * Handle takes each event as it arrives and answers whether it was used; Poll then turns what was
 * gathered into one frame of state. The small builders zero an event and fill in just the fields a
 * test needs, so no window or device is involved. A press and its release are spread over separate
 * frames, so the order of Handle and Frame calls matters in each test.
 */
#include "platform/desktop/sdl_input.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A repeat above 0 marks a key-down that the system sends again while the key stays down.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// A window of 360x640 units drawn at twice the density: 720x1280 pixels.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { input.SetSizes(720, 1280, 360, 640); }
    // Clears the one-frame flags before polling, so a flag seen afterwards was set by this poll.
    // Held state and the position carry over from frame to frame. The result is a copy, which lets
    // a test keep one frame while it runs the next.
    engine::InputState Frame() {
        state.pointerPressed = false;
        state.pointerReleased = false;
        state.pointerCancelled = false;
        state.keysPressed.clear();
        input.Poll(0, state);
        return state;
    }
    platform::SdlInput input;
    engine::InputState state;
};

// Both events arrive before the first poll, yet the release has to wait a frame, or the game would
// never see the button held. Window units double into pixels and y is turned to count from the
// bottom: (90, 160) becomes x = 180 and y = 1280 - 320 = 960.
TEST_F(SdlInputTest, MouseClickIsPressedInOneFrameAndReleasedInTheNextInScreenPixels) {
    EXPECT_TRUE(input.Handle(Button(SDL_MOUSEBUTTONDOWN, 90, 160)));
    EXPECT_TRUE(input.Handle(Button(SDL_MOUSEBUTTONUP, 90, 160)));
    engine::InputState first = Frame();
    EXPECT_TRUE(first.pointerPressed);
    EXPECT_TRUE(first.pointerHeld);
    EXPECT_FLOAT_EQ(first.pointerPosition.x, 180);
    EXPECT_FLOAT_EQ(first.pointerPosition.y, 1280 - 320);
    engine::InputState second = Frame();
    EXPECT_TRUE(second.pointerReleased);
    EXPECT_FALSE(second.pointerHeld);
}

TEST_F(SdlInputTest, OtherButtonsAndMouseCopiesOfTouchesAreLeftOut) {
    EXPECT_FALSE(input.Handle(Button(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT)));
    // SDL also sends mouse events made from touches, under this id; taking them would count one
    // touch twice.
    EXPECT_FALSE(input.Handle(Button(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.Handle(Motion(5, 5, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(Frame().pointerPressed);
    EXPECT_FLOAT_EQ(state.pointerPosition.x, 0);
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerUntilItLifts) {
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)));
    engine::InputState pressed = Frame();
    EXPECT_TRUE(pressed.pointerPressed);
    // Finger coordinates are fractions of the window with y downwards: 0.5 * 720 = 360, and 1280 -
    // 0.25 * 1280 = 960.
    EXPECT_FLOAT_EQ(pressed.pointerPosition.x, 360);
    EXPECT_FLOAT_EQ(pressed.pointerPosition.y, 960);
    EXPECT_FALSE(input.Handle(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)));
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERUP, 7, 0.75f, 0.5f)));
    // The finger's last move is seen while it is still down, and the lift a frame later.
    engine::InputState moved = Frame();
    EXPECT_TRUE(moved.pointerHeld);
    engine::InputState released = Frame();
    EXPECT_TRUE(released.pointerReleased);
    EXPECT_FLOAT_EQ(released.pointerPosition.x, 540);
    EXPECT_FLOAT_EQ(released.pointerPosition.y, 640);
    // Another finger may take over once the first is up.
    EXPECT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));
}

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

TEST_F(SdlInputTest, AFingerTheSystemTakesAwayIsCancelledNotReleased) {
    // Both kinds of event run against the same input, so the second pass also shows that the first
    // cancellation left nothing held.
    for (Uint32 type : {Uint32{SDL_WINDOWEVENT}, Uint32{SDL_APP_WILLENTERBACKGROUND}}) {
        SDL_Event takeAway{};
        takeAway.type = type;
        if (type == SDL_WINDOWEVENT) {
            takeAway = Window(SDL_WINDOWEVENT_FOCUS_LOST);
        }
        EXPECT_FALSE(input.Handle(takeAway)) << "nothing is held yet";
        ASSERT_TRUE(input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
        EXPECT_TRUE(Frame().pointerHeld);
        EXPECT_TRUE(input.Handle(takeAway));
        engine::InputState cancelled = Frame();
        EXPECT_TRUE(cancelled.pointerCancelled);
        EXPECT_FALSE(cancelled.pointerReleased);
        EXPECT_FALSE(cancelled.pointerHeld);
        // The lifted finger no longer belongs to the pointer.
        EXPECT_FALSE(input.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f)));
        EXPECT_FALSE(Frame().pointerReleased);
    }
    EXPECT_FALSE(input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED)));
}

TEST_F(SdlInputTest, KeysGoByTheGamesNamesAndRepeatsAreNotNewPresses) {
    EXPECT_TRUE(input.Handle(Key(SDL_KEYDOWN, SDLK_q)));
    EXPECT_TRUE(input.Handle(Key(SDL_KEYDOWN, SDLK_LSHIFT)));
    engine::InputState down = Frame();
    // The names come in the order the keys went down, not sorted.
    EXPECT_EQ(down.keysPressed, (std::vector<std::string>{"Q", "Left Shift"}));
    EXPECT_TRUE(input.Handle(Key(SDL_KEYDOWN, SDLK_q, 1)));
    EXPECT_TRUE(input.Handle(Key(SDL_KEYUP, SDLK_LSHIFT)));
    engine::InputState held = Frame();
    EXPECT_TRUE(held.keysPressed.empty());
    EXPECT_EQ(held.keysHeld, (std::vector<std::string>{"Q"}));
}

}  // namespace
