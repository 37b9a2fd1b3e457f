// Game controllers, driven through SDL's virtual joystick and the game's own
// event poll: plugging in and out, every control, dead zones, and a controller
// and the keyboard holding the same action.
#include "controllers/controllers.hpp"
#include "core/game.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"
#include "screens/pause_state.hpp"
#include "sprites/player_sprite.hpp"

#include "support/render_support.hpp"
#include "support/scratch_folder.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
    using Action = Input::Action;
    // Relies on ESCAPE being the last action. One added after it would be left out of the strings
    // below, and only() would write past their end if given it.
    constexpr int ACTION_COUNT = static_cast<int>(Action::ESCAPE) + 1;

    // A virtual controller with every button and axis of SDL's standard layout;
    // SDL gives it a mapping of its own.
    class VirtualPad
    {
    public:
        // SDL's joystick subsystem must already be running. If attaching fails, joystick_ stays
        // null and attached() reports it, so a test should assert that before it uses the pad.
        explicit VirtualPad(SDL_JoystickType type = SDL_JOYSTICK_TYPE_GAMECONTROLLER)
        {
            const int index = SDL_JoystickAttachVirtual(type, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
            if (index < 0)
                return;
            joystick_ = SDL_JoystickOpen(index);
            // The instance ID stays with this device for as long as it is plugged in, while the
            // index may shift when others come or go. That is why the ID is what gets kept.
            id_ = SDL_JoystickInstanceID(joystick_);
        }
        ~VirtualPad() { unplug(); }
        // A copy would close and detach the same joystick a second time.
        VirtualPad(const VirtualPad&) = delete;
        VirtualPad& operator=(const VirtualPad&) = delete;

        bool attached() const { return joystick_ != nullptr; }
        SDL_JoystickGUID guid() const { return SDL_JoystickGetGUID(joystick_); }
        // SDL stores the new state and reports it at its next joystick update, so the game notices
        // nothing until its events are polled.
        void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
        // A stick reads as given; a trigger reads 0 at -32768 and 32767 at 32767.
        void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
        void unplug()
        {
            // Lets a test unplug the pad itself and the destructor call this again without harm.
            if (!joystick_)
                return;
            SDL_JoystickClose(joystick_);
            joystick_ = nullptr;
            // Detaching needs a device index, so the current one is looked up by instance ID. IDs
            // are not shared between devices, so the loop can run on after the match without
            // detaching another.
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id_)
                    SDL_JoystickDetachVirtual(i);
        }

    private:
        SDL_Joystick* joystick_ = nullptr;
        SDL_JoystickID id_ = -1;
    };

    // Which actions the input shows held, pressed and released, as strings of
    // twelve characters, one per action in enumeration order.
    struct Seen
    {
        std::string held, pressed, released;
    };
    // Reads all the actions at one moment. Call it before the frame ends, because the pressed and
    // released marks last for a single frame.
    Seen seen(Input& input)
    {
        Seen s;
        for (int a = 0; a < ACTION_COUNT; ++a)
        {
            const auto action = static_cast<Action>(a);
            s.held += input.held(action) ? 'H' : '.';
            s.pressed += input.pressed(action) ? 'P' : '.';
            s.released += input.released(action) ? 'R' : '.';
        }
        return s;
    }
    // Builds the string that seen() should give when exactly these actions are marked. An empty
    // list gives all dots, whatever the mark, and so means that nothing is held, pressed or
    // released.
    std::string only(std::initializer_list<Action> actions, char mark)
    {
        std::string s(ACTION_COUNT, '.');
        for (Action a : actions)
            s[static_cast<std::size_t>(a)] = mark;
        return s;
    }

    SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode)
    {
        // Zeroing the event leaves its repeat field at 0, so a second key-down made here looks
        // like a fresh one and not like a repeat flagged by SDL.
        SDL_Event event {};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        return event;
    }

    // Gives each test a game of its own with one virtual pad plugged in. A test changes the pad or
    // pushes a key, pumps so that the game takes in the events, checks the input and then ends the
    // frame.
    class Pads : public ::testing::Test
    {
    protected:
        // Must stay before pad: members are built in order, so SDL is running when the pad
        // attaches, and destroyed in reverse, so the pad is detached while the game still exists.
        Game game { Graphics::Output::OFFSCREEN };
        VirtualPad pad;

        void SetUp() override
        {
            ASSERT_TRUE(pad.attached()) << SDL_GetError();
            // The pad was attached after the game was built, so the game learns of it from this
            // poll.
            pump();
            ASSERT_EQ(game.controllers().count(), 1u);
        }
        // Does not end the frame. Several pumps in a row add up within one frame, and their
        // pressed and released marks stay until endFrame().
        void pump() { game.pollEvents(); }
        // The end of a frame as far as the input is concerned, without any screen's update.
        void endFrame() { game.input().update(); }
        void key(Uint32 type, SDL_Scancode scancode)
        {
            SDL_Event event = keyEvent(type, scancode);
            SDL_PushEvent(&event);
            pump();
        }
        Seen seenNow() { return seen(game.input()); }
    };

    TEST_F(Pads, AFreshControllerHoldsNothingAndEveryControlActsAsItsKey)
    {
        EXPECT_EQ(seenNow().held, only({}, 'H')) << "triggers and stick at rest hold nothing";

        struct Case
        {
            const char* name;
            std::function<void(VirtualPad&, bool)> set;
            std::initializer_list<Action> actions;
        };
        // The returned function captures the button by value because it is stored in the table and
        // runs long after this call has returned.
        auto button = [](SDL_GameControllerButton b) {
            return [b](VirtualPad& p, bool down) { p.button(b, down); };
        };
        auto stick = [](SDL_GameControllerAxis a, Sint16 value) {
            return [a, value](VirtualPad& p, bool down) { p.axis(a, down ? value : 0); };
        };
        // A trigger at rest is at the minimum of its axis, not at 0 like a stick; 0 would leave it
        // half pulled.
        auto trigger = [](SDL_GameControllerAxis a) {
            return [a](VirtualPad& p, bool down) { p.axis(a, down ? SDL_JOYSTICK_AXIS_MAX : SDL_JOYSTICK_AXIS_MIN); };
        };
        // One control may drive two actions, as A and X do, and both must appear together. A
        // negative vertical value is up, as SDL counts it. The rows with no actions run through
        // the same checks and must leave every mark a dot.
        const Case cases[] = {
            { "A", button(SDL_CONTROLLER_BUTTON_A), { Action::CONFIRM, Action::JUMP } },
            { "X", button(SDL_CONTROLLER_BUTTON_X), { Action::CANCEL, Action::RUN } },
            { "right shoulder", button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), { Action::CANCEL, Action::RUN } },
            { "Start", button(SDL_CONTROLLER_BUTTON_START), { Action::MENU } },
            { "d-pad up", button(SDL_CONTROLLER_BUTTON_DPAD_UP), { Action::MOVE_UP } },
            { "d-pad right", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), { Action::MOVE_RIGHT } },
            { "d-pad down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), { Action::MOVE_DOWN } },
            { "d-pad left", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), { Action::MOVE_LEFT } },
            { "stick up", stick(SDL_CONTROLLER_AXIS_LEFTY, -20000), { Action::MOVE_UP } },
            { "stick right", stick(SDL_CONTROLLER_AXIS_LEFTX, 20000), { Action::MOVE_RIGHT } },
            { "stick down", stick(SDL_CONTROLLER_AXIS_LEFTY, 20000), { Action::MOVE_DOWN } },
            { "stick left", stick(SDL_CONTROLLER_AXIS_LEFTX, -20000), { Action::MOVE_LEFT } },
            { "left trigger", trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT), { Action::EXTRA1 } },
            { "right trigger", trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), { Action::EXTRA2 } },
            // Controls the game leaves alone.
            { "B", button(SDL_CONTROLLER_BUTTON_B), {} },
            { "Y", button(SDL_CONTROLLER_BUTTON_Y), {} },
            { "Back", button(SDL_CONTROLLER_BUTTON_BACK), {} },
            { "left shoulder", button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), {} },
            { "right stick", stick(SDL_CONTROLLER_AXIS_RIGHTX, 30000), {} },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            c.set(pad, true);
            pump();
            // Taken before endFrame(), which clears the pressed marks that are checked here.
            Seen down = seenNow();
            EXPECT_EQ(down.held, only(c.actions, 'H'));
            EXPECT_EQ(down.pressed, only(c.actions, 'P'));
            endFrame();

            // Holding is holding the key: held on, pressed only in the first frame.
            pump();
            EXPECT_EQ(seenNow().held, only(c.actions, 'H'));
            EXPECT_EQ(seenNow().pressed, only({}, 'P'));
            endFrame();

            c.set(pad, false);
            pump();
            EXPECT_EQ(seenNow().held, only({}, 'H'));
            EXPECT_EQ(seenNow().released, only(c.actions, 'R'));
            // Clears the released marks, so that the next control starts from an input with
            // nothing marked.
            endFrame();
        }
    }

    TEST_F(Pads, TheStickActsOnlyPastItsDeadZoneAndLetsGoInsideItsReleaseZone)
    {
        // Each step: the stick's x, then whether right and left are held and
        // whether this step pressed right.
        struct Step { Sint16 x; bool right; bool left; bool right_pressed; };
        // The steps run in order and each builds on the one before. Going up, the dead zone itself
        // is not enough and one more presses. Coming back, the stick holds until it reaches the
        // release zone exactly. One past the release zone then appears a second time with the
        // opposite result, because from rest the dead zone has to be passed again.
        const Step steps[] = {
            { 5000, false, false, false },
            { Controllers::STICK_DEAD_ZONE, false, false, false },
            { Controllers::STICK_DEAD_ZONE + 1, true, false, true },
            { 32767, true, false, false },
            // Back between the two zones: still held, no new press.
            { Controllers::STICK_RELEASE_ZONE + 1, true, false, false },
            { Controllers::STICK_DEAD_ZONE + 1, true, false, false },
            { Controllers::STICK_RELEASE_ZONE, false, false, false },
            { Controllers::STICK_RELEASE_ZONE + 1, false, false, false },
            { -20000, false, true, false },
            { -32768, false, true, false },
            { 0, false, false, false },
        };
        for (const Step& s : steps)
        {
            SCOPED_TRACE(s.x);
            pad.axis(SDL_CONTROLLER_AXIS_LEFTX, s.x);
            pump();
            EXPECT_EQ(game.input().held(Action::MOVE_RIGHT), s.right);
            EXPECT_EQ(game.input().held(Action::MOVE_LEFT), s.left);
            EXPECT_EQ(game.input().pressed(Action::MOVE_RIGHT), s.right_pressed);
            endFrame();
        }

        // A light touch on a trigger scrolls nothing.
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -20000);
        // The raw -20000 is read as about 6384 of 32767, since a trigger's range is shifted to
        // start at 0: (-20000 + 32768) / 2.
        pump();
        EXPECT_FALSE(game.input().held(Action::EXTRA1));
    }

    TEST_F(Pads, AKeyAndAControlForTheSameActionAreOneHeldAction)
    {
        // The key first, then the d-pad: one press; letting go of the key keeps it held.
        key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
        EXPECT_TRUE(game.input().pressed(Action::MOVE_RIGHT));
        endFrame();
        // The action already has the key as its holder, so a second holder adds no press. It does
        // keep the action held when the key goes up below.
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        pump();
        EXPECT_FALSE(game.input().pressed(Action::MOVE_RIGHT));
        key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
        EXPECT_TRUE(game.input().held(Action::MOVE_RIGHT));
        EXPECT_FALSE(game.input().released(Action::MOVE_RIGHT));
        endFrame();
        // The stick joins the d-pad, and the d-pad lets go first.
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
        // The stick takes over and the d-pad lets go within one poll; the action must come through
        // it still held.
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        pump();
        EXPECT_TRUE(game.input().held(Action::MOVE_RIGHT));
        endFrame();
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        pump();
        EXPECT_FALSE(game.input().held(Action::MOVE_RIGHT));
        EXPECT_TRUE(game.input().released(Action::MOVE_RIGHT));
        endFrame();

        // The button first, then the key: the key's repeats are no new press,
        // and only the key's release lets go.
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        pump();
        endFrame();
        key(SDL_KEYDOWN, SDL_SCANCODE_Z);
        // A second key-down without a key-up stands for the keyboard's repeat. Were each one
        // counted as another holder, the single key-up further down would leave the jump held for
        // good.
        key(SDL_KEYDOWN, SDL_SCANCODE_Z);
        EXPECT_FALSE(game.input().pressed(Action::JUMP));
        pad.button(SDL_CONTROLLER_BUTTON_A, false);
        pump();
        EXPECT_TRUE(game.input().held(Action::JUMP));
        endFrame();
        key(SDL_KEYUP, SDL_SCANCODE_Z);
        EXPECT_TRUE(game.input().released(Action::JUMP));
        endFrame();
        // After both let go, the button presses anew.
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        pump();
        EXPECT_TRUE(game.input().pressed(Action::JUMP));
    }

    TEST_F(Pads, UnpluggingReleasesWhatTheControllerHeldAndTheKeyboardPlaysOn)
    {
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
        pad.button(SDL_CONTROLLER_BUTTON_X, true);
        pump();
        // The X key and the pad's X button both hold RUN, while the d-pad is the sole holder of
        // MOVE_RIGHT. Unplugging must therefore release one action and keep the other.
        key(SDL_KEYDOWN, SDL_SCANCODE_X);
        endFrame();

        pad.unplug();
        pump();
        EXPECT_EQ(game.controllers().count(), 0u);
        EXPECT_FALSE(game.input().held(Action::MOVE_RIGHT));
        EXPECT_TRUE(game.input().released(Action::MOVE_RIGHT));
        EXPECT_TRUE(game.input().held(Action::RUN)) << "the keyboard still holds X";
        endFrame();

        key(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
        EXPECT_TRUE(game.input().pressed(Action::MOVE_LEFT));
        // Runs a whole frame without a controller, to show that the game carries on and stays on
        // its single screen.
        game.runFrame();
        EXPECT_TRUE(game.running());
        EXPECT_EQ(game.stateCount(), 1u);

        // Plugged in again, it works at once.
        VirtualPad again;
        ASSERT_TRUE(again.attached());
        pump();
        EXPECT_EQ(game.controllers().count(), 1u);
        again.button(SDL_CONTROLLER_BUTTON_START, true);
        pump();
        EXPECT_TRUE(game.input().pressed(Action::MENU));
    }

    TEST_F(Pads, LosingFocusLetsGoOfTheControllerToo)
    {
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
        pump();
        endFrame();
        // The window event is pushed by hand because an offscreen game gets no focus changes from
        // a desktop.
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
        pump();
        EXPECT_EQ(seenNow().held, only({}, 'H'));
        // The button and the trigger are still physically down at this point; the release comes
        // from the lost focus alone.
        EXPECT_EQ(seenNow().released, only({ Action::MOVE_LEFT, Action::EXTRA2 }, 'R'));
        endFrame();

        // The button's own release changes nothing; its next push is a press.
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
        pump();
        EXPECT_FALSE(game.input().released(Action::MOVE_LEFT));
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        pump();
        EXPECT_TRUE(game.input().pressed(Action::MOVE_LEFT));
    }

    // Through the real screens: a controller plugged in while the title is
    // shown starts a game, walks the heroine and pauses her.
    TEST_F(Pads, ThePadPlaysThroughEveryScreen)
    {
        // The push and the release each get a frame of their own, so a screen sees the press and
        // the next tap counts as a new one.
        auto tap = [this](SDL_GameControllerButton b) {
            pad.button(b, true);
            pump();
            game.runFrame();
            pad.button(b, false);
            pump();
            game.runFrame();
        };
        // Three taps of A lead from the title through the level select and the message to the
        // level. Each step is asserted, because a later tap on the wrong screen would prove
        // nothing.
        tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_NE(dynamic_cast<LevelSelectState*>(game.top()), nullptr);
        tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_NE(dynamic_cast<MessageState*>(game.top()), nullptr);
        tap(SDL_CONTROLLER_BUTTON_A);
        auto* level = dynamic_cast<LevelState*>(game.top());
        ASSERT_NE(level, nullptr);

        for (int i = 0; i < 30; ++i)
            game.runFrame(); // she lands
        // Measured after the landing and in thousandths of a pixel, so even a slight walk to the
        // right shows.
        const int start = level->sprites().hero().xSubPixels();
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        pump();
        for (int i = 0; i < 30; ++i)
            game.runFrame();
        EXPECT_GT(level->sprites().hero().xSubPixels(), start);

        tap(SDL_CONTROLLER_BUTTON_START);
        EXPECT_NE(dynamic_cast<PauseState*>(game.top()), nullptr);
    }

    // A mapping of the user's own, given to SDL the way SDL_GameControllerDB's
    // files are, turns a joystick SDL does not know into a controller.
    TEST(UserMapping, AMappingFileMakesAnUnknownJoystickAController)
    {
        // The joystick's identity, to write its mapping; mapping files carry no checksum.
        std::string guid;
        // No game exists yet to start SDL, and the probe cannot attach without the joystick
        // subsystem.
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        {
            VirtualPad probe(SDL_JOYSTICK_TYPE_UNKNOWN);
            ASSERT_TRUE(probe.attached()) << SDL_GetError();
            SDL_JoystickGUID id = probe.guid();
            // Bytes 2 and 3 of the identity hold a checksum of the device's name. With them at
            // zero, the mapping matches on the rest of the identity.
            id.data[2] = id.data[3] = 0;
            // Sixteen bytes written as 32 hexadecimal digits, and the closing null.
            char text[33];
            SDL_JoystickGetGUIDString(id, text, sizeof text);
            guid = text;
        }
        // Shuts SDL down fully, so that the game below starts it anew and reads the mapping file
        // while doing so.
        SDL_Quit();

        ScratchFolder folder;
        const std::string path = folder.file("gamecontrollerdb.txt");
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // A mapping line is the identity, a name and then pairs of control and source: a:b3 makes
        // joystick button 3 the A button. The platform entry limits the line to Linux, so
        // elsewhere SDL would pass over it.
        std::fprintf(file, "# a pad whose south button is its fourth\n%s,Odd pad,a:b3,start:b0,platform:Linux,\n",
                     guid.c_str());
        std::fclose(file);
        // Has to be set before the game is built, with the file already closed, because SDL reads
        // the variable when its controller support starts.
        setenv("SDL_GAMECONTROLLERCONFIG_FILE", path.c_str(), 1);
        {
            Game game { Graphics::Output::OFFSCREEN };
            VirtualPad odd(SDL_JOYSTICK_TYPE_UNKNOWN);
            game.pollEvents();
            EXPECT_EQ(game.controllers().count(), 1u);
            // The pad sets raw joystick buttons by number, and the cast merely fits its parameter.
            // In the standard layout 3 would be Y, which the game ignores, so a CONFIRM press
            // proves that the mapping is in use.
            odd.button(static_cast<SDL_GameControllerButton>(3), true);
            game.pollEvents();
            EXPECT_TRUE(game.input().pressed(Action::CONFIRM));
        }
        // The environment belongs to the whole process, so tests that run later would otherwise be
        // pointed at this file too.
        unsetenv("SDL_GAMECONTROLLERCONFIG_FILE");
    }

    TEST(PluggedInEarly, AControllerPresentAtStartWorksAtOnce)
    {
        // Starts the joystick subsystem ahead of the game, so that the pad is there before the
        // game is built, the reverse of the fixture's order.
        SDL_InitSubSystem(SDL_INIT_JOYSTICK);
        VirtualPad pad;
        ASSERT_TRUE(pad.attached()) << SDL_GetError();
        Game game { Graphics::Output::OFFSCREEN };
        game.pollEvents();
        EXPECT_EQ(game.controllers().count(), 1u);
        pad.button(SDL_CONTROLLER_BUTTON_A, true);
        game.pollEvents();
        EXPECT_TRUE(game.input().pressed(Action::CONFIRM));
        // Here the pad is declared before the game and would outlive it. Unplugging now detaches
        // it while the game still exists, and the destructor then finds nothing left to do.
        pad.unplug();
    }
}
