// SDL events as the game sees them: pointer positions land on the right world point whatever
// the window's shape and pixel density, fingers become touches, Escape and Android's back key
// become Back, the window's focus becomes the game's.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "platform/sdl/input_translator.hpp"
#include "platform/sdl/viewport.hpp"

using namespace engine;
using platform::InputTranslator;
using platform::PointerSpace;
using engine::PadButton;

namespace {

// A left button event at a window point counted from the top-left corner; a test wanting another
// button overwrites the field afterwards.
SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    // SDL marks the presses that a held key generates with a non-zero repeat.
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards, not
// in points as for the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Events go through the translator into the world's Input, and world.step() then makes them
// visible as that frame's state. So the tests hand over events first, step, and only then look.
class SdlInput : public ::testing::Test {
protected:
    // Fits the camera to the same output size that it returns for the translator. The two have to
    // agree, or a pointer position would be turned back into the wrong world point.
    PointerSpace space(int windowW, int windowH, int outputW, int outputH) {
        platform::SyncCamera(world.service<Camera>(), platform::FitViewport(outputW, outputH));
        return {windowW, windowH, outputW, outputH};
    }

    World world{1};
    // Refers to a service inside world, so world has to be declared before it.
    Input& input = world.service<Input>();
    InputTranslator translator;
};

}  // namespace

TEST_F(SdlInput, MouseLandsOnTheWorldPointUnderIt) {
    struct Case {
        const char* what;
        int windowW, windowH, outputW, outputH;
        int mouseX, mouseY;  // window points, top-left origin
        Vec2 world;
    };
    // The field is 6 by 10 world units, 80 pixels a unit when 480 wide. Point (320, 240) is 80
    // right of and 160 above the centre (240, 400), giving (1, 2). At 1000 wide the bars take
    // (1000 - 480) / 2 = 260 on each side, so x = 260 is the field's left edge; at 1000 high they
    // take 100 above and below, so y = 900 is its bottom.
    const Case cases[] = {
        {"the centre", 480, 800, 480, 800, 240, 400, {0, 0}},
        {"the top-left corner", 480, 800, 480, 800, 0, 0, {-3, 5}},
        {"a point up and right", 480, 800, 480, 800, 320, 240, {1, 2}},
        {"twice the pixels of the points", 480, 800, 960, 1600, 320, 240, {1, 2}},
        {"a wide window: the field's left edge", 1000, 800, 1000, 800, 260, 0, {-3, 5}},
        {"a narrow window: the field's bottom", 480, 1000, 480, 1000, 240, 900, {0, -5}},
    };
    for (const Case& c : cases) {
        const PointerSpace s = space(c.windowW, c.windowH, c.outputW, c.outputH);
        translator.handle(mouseButton(true, c.mouseX, c.mouseY), input, s);
        world.step();
        ASSERT_TRUE(input.getMouseButtonDown(0)) << c.what;
        // Goes back through the camera, so the check covers the translator and the viewport
        // together.
        const Vec3 at = world.service<Camera>().screenToWorld(input.mousePosition());
        EXPECT_NEAR(at.x, c.world.x, 1e-4) << c.what;
        EXPECT_NEAR(at.y, c.world.y, 1e-4) << c.what;
        // Released before the next case, whose press would otherwise not be a new one.
        translator.handle(mouseButton(false, c.mouseX, c.mouseY), input, s);
        world.step();
        EXPECT_TRUE(input.getMouseButtonUp(0)) << c.what;
    }
}

TEST_F(SdlInput, MotionMovesThePointerAndOtherButtonsAreIgnored) {
    const PointerSpace s = space(480, 800, 480, 800);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 700;
    translator.handle(move, input, s);
    SDL_Event right = mouseButton(true, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    translator.handle(right, input, s);
    world.step();
    EXPECT_FALSE(input.getMouseButtonDown(0));
    // Input counts y from the bottom: 800 - 700 = 100. The right button came later at (10, 10), so
    // this also shows that an ignored button doesn't move the pointer.
    EXPECT_EQ(input.mousePosition(), (Vec2{100, 100}));
}

TEST_F(SdlInput, WheelNotchesAddUpInAFrameWhicheverWayTheSystemRollsThem) {
    const PointerSpace s = space(480, 800, 480, 800);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    translator.handle(wheel, input, s);
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: the same roll, reported the other way
    translator.handle(wheel, input, s);
    world.step();
    // Two notches, then one reported flipped and therefore negated: 2 - 1 = 1.
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 1);
    world.step();
    // The sum belongs to one frame and starts again from zero in the next.
    EXPECT_FLOAT_EQ(input.mouseScrollDelta(), 0);
}

TEST_F(SdlInput, EscapeAndTheBackKeyAreBackAndF11SwitchesFullScreen) {
    const PointerSpace s = space(480, 800, 480, 800);
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        // Back goes to the game through Input and returns None; only what concerns the window or
        // the program comes back as an Action.
        EXPECT_EQ(translator.handle(key(true, code), input, s), InputTranslator::Action::None);
        world.step();
        EXPECT_TRUE(input.getKeyDown(Key::Back)) << code;
        translator.handle(key(true, code, true), input, s);  // auto-repeat is no new press
        world.step();
        EXPECT_FALSE(input.getKeyDown(Key::Back)) << code;
        EXPECT_TRUE(input.getKey(Key::Back)) << code;
        translator.handle(key(false, code), input, s);
        world.step();
        EXPECT_TRUE(input.getKeyUp(Key::Back)) << code;
    }
    EXPECT_EQ(translator.handle(key(true, SDL_SCANCODE_F11), input, s), InputTranslator::Action::ToggleFullscreen);
    // Only the press switches, or letting the key go would undo it.
    EXPECT_EQ(translator.handle(key(false, SDL_SCANCODE_F11), input, s), InputTranslator::Action::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translator.handle(quit, input, s), InputTranslator::Action::Quit);
}

TEST_F(SdlInput, FingersBecomeTouchesWithSmallIdsInPixels) {
    // Twice as many pixels as points, to show that touches are scaled by the output size and not
    // by the window's.
    const PointerSpace s = space(480, 800, 960, 1600);
    translator.handle(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f), input, s);
    translator.handle(finger(SDL_FINGERDOWN, 9003, 0.1f, 0.9f), input, s);
    world.step();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    // 0.5 * 960 = 480 across, and (1 - 0.25) * 1600 = 1200 up from the bottom.
    EXPECT_EQ(input.getTouch(0).position, (Vec2{480, 1200}));
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(1).fingerId, 1);

    // The lifted finger is still listed for this frame with the phase Ended; its small id is free
    // for the next finger.
    translator.handle(finger(SDL_FINGERUP, 7001, 0.5f, 0.25f), input, s);
    translator.handle(finger(SDL_FINGERMOTION, 9003, 0.2f, 0.9f), input, s);
    world.step();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Moved);

    translator.handle(finger(SDL_FINGERDOWN, 4242, 0.5f, 0.5f), input, s);  // takes the free id
    translator.handle(finger(SDL_FINGERMOTION, 5555, 0.5f, 0.5f), input, s);  // never went down here
    world.step();
    ASSERT_EQ(input.touchCount(), 2);
    // The finger that stayed down is now first in the list and the new one second, so a touch's
    // index and its fingerId are different things. The count of 2 shows that the unknown finger
    // added nothing.
    EXPECT_EQ(input.getTouch(1).fingerId, 0);
}

TEST_F(SdlInput, WindowFocusIsTheGamesFocusAndALossShowsForOneFrame) {
    const PointerSpace s = space(480, 800, 480, 800);
    auto windowEvent = [](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        return e;
    };
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), input, s);
    world.step();
    EXPECT_TRUE(input.focusLost());
    EXPECT_FALSE(input.hasFocus());
    world.step();
    EXPECT_FALSE(input.focusLost()) << "the loss is an edge, not a state";

    // Back and gone again between two frames: the player still looked away.
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), input, s);
    world.step();
    EXPECT_TRUE(input.hasFocus());
    // Both events fall into one frame. Looking at the final state alone would miss the loss, so it
    // has to be remembered until the step.
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), input, s);
    translator.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), input, s);
    world.step();
    EXPECT_TRUE(input.focusLost());
    EXPECT_TRUE(input.hasFocus());
    // Other window events leave the focus alone.
    translator.handle(windowEvent(SDL_WINDOWEVENT_RESIZED), input, s);
    world.step();
    EXPECT_FALSE(input.focusLost());
}

TEST_F(SdlInput, PlayKeysArriveByWhatIsPrintedOnThem) {
    const PointerSpace s = space(480, 800, 480, 800);
    // Both Enter keys lead to the same Key, so the game needn't know which one was pressed.
    const std::pair<SDL_Scancode, Key> keys[] = {
        {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter}, {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_S, Key::S},         {SDL_SCANCODE_P, Key::P},         {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_5, Key::Digit5}};
    for (const auto& [code, k] : keys) {
        translator.handle(key(true, code), input, s);
        world.step();
        EXPECT_TRUE(input.getKeyDown(k)) << code;
        // Let go before the next entry, so that the second Enter is again a fresh press.
        translator.handle(key(false, code), input, s);
        world.step();
        EXPECT_TRUE(input.getKeyUp(k)) << code;
    }
    translator.handle(key(true, SDL_SCANCODE_Q), input, s);  // not one the game uses
    world.step();
    // Looks at every Key, so it would notice Q arriving as some other key as well as a key left
    // down by the loop above.
    for (int k = 0; k < engine::kKeyCount; ++k) EXPECT_FALSE(input.getKey(static_cast<Key>(k))) << k;
}

// A controller plugged in while the game runs, pressed, pushed and pulled out again, through
// SDL's own virtual device, as a real pad would come.
TEST_F(SdlInput, AGamepadPluggedInPlaysAndPullingItOutLetsGo) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const PointerSpace s = space(480, 800, 480, 800);
    // One frame of the real loop: the update makes SDL read the virtual device and queue events,
    // the translator takes them all, and the step shows them to the game. A change to the device
    // is unseen until this runs.
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) translator.handle(e, input, s);
        world.step();
    };
    // Six axes, a full set of buttons and no hats.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    // SDL finds a joystick by instance id only once it has been opened. The test never opens it,
    // so a result here means that the translator did so on hearing of the new device.
    SDL_Joystick* device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(device, nullptr) << "the translator opened the pad it was told of";

    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    EXPECT_TRUE(input.getPadButtonDown(PadButton::A));
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_B, 1);
    pump();
    EXPECT_TRUE(input.getKeyDown(Key::Back)) << "B is Back";

    // About an eighth of the full travel of 32767, which must read as exactly 0 so that a worn
    // stick doesn't drift.
    SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTX, 4000);  // a stick at rest, roughly
    pump();
    EXPECT_EQ(input.padStick(), 0.0f);
    // The negative end reaches one further than the positive, and must still read as -1.
    SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pump();
    EXPECT_FLOAT_EQ(input.padStick(), -1.0f);

    // Pulled out with A and B still down and the stick hard left. The test sends no releases, so
    // all three have to be let go because of the removal.
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_FALSE(input.getPadButton(PadButton::A));
    EXPECT_FALSE(input.getKey(Key::Back));
    EXPECT_EQ(input.padStick(), 0.0f) << "a pad pulled out mid-turn stops turning";
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
