/*
 * Tests the text scripts that play input into the engine, from parsing to their effect on widgets.
 * The Script tests turn text or files into timed events and pin the exact wording of errors. The
 * ScriptedTaps tests hand a parsed script to the engine's ScriptPlayer and step frames by hand,
 * since events come due only as frames pass. They then read the results from the input axes, a
 * Counter behind the buttons, the log and the player's failure count. A bad script throws while it
 * is parsed, whereas an event that cannot be carried out is logged and counted.
 */
#include "UiFixture.h"
#include "platform/core/Log.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/LookPad.h"
#include "platform/ui/ScriptPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace lamplight {
namespace {

using test::Box;

// The text is a whole script, possibly of several lines, and the message is the full error
// including file name and line.
struct BadLine {
  const char* text;
  const char* message;
};

TEST(Script, ParseErrorsNameTheFileAndLine) {
  const std::vector<BadLine> cases = {
      {"jump Play", "moves.txt:1: expected a time in seconds, got \"jump\""},
      {"# setup\n\n1.0 jump Play", "moves.txt:3: unknown event \"jump\" (tap, axis, key, down, move, up, drag, background, foreground or quit)"},
      {"1.0 tap Play\n  2", "moves.txt:2: expected an event after the time (tap, axis, key, down, move, up, drag, background, foreground or quit)"},
      {"-1 quit", "moves.txt:1: expected a time in seconds, got \"-1\""},
      {"1.5s quit", "moves.txt:1: expected a time in seconds, got \"1.5s\""},
      {"1 tap", "moves.txt:1: tap needs an object name"},
      {"1 axis Vertical", "moves.txt:1: axis needs a name and a value"},
      {"1 axis Vertical fast", "moves.txt:1: expected an axis value, got \"fast\""},
      {"1 key Banana", "moves.txt:1: unknown key \"Banana\""},
      {"1 quit now", "moves.txt:1: quit takes nothing after it"},
      {"2 tap A\n1 tap B", "moves.txt:2: time 1 comes before the previous event's 2"},
      {"1 ta\rp\x1b[2J Play", "moves.txt:1: unknown event \"ta\\rp\\x1b[2J\" (tap, axis, key, down, move, up, drag, background, foreground or quit)"},
      {"1 down 0 10", "moves.txt:1: down needs a finger, x and y"},
      {"1 move 1 10 20 30", "moves.txt:1: move needs a finger, x and y"},
      {"1 down 100 10 20", "moves.txt:1: expected a finger from 0 to 99, got \"100\""},
      {"1 down -1 10 20", "moves.txt:1: expected a finger from 0 to 99, got \"-1\""},
      {"1 down 0 left 20", "moves.txt:1: expected a number of canvas units, got \"left\""},
      {"1 down 0 10 nan", "moves.txt:1: expected a number of canvas units, got \"nan\""},
      {"1 up", "moves.txt:1: up needs a finger and nothing more"},
      {"1 up 0 0", "moves.txt:1: up needs a finger and nothing more"},
      {"1 drag LookPad 10 20", "moves.txt:1: drag needs a name, dx, dy and seconds"},
      {"1 drag LookPad 10 20 0", "moves.txt:1: expected a drag time above 0 seconds, got \"0\""},
      {"1 drag LookPad ten 20 1", "moves.txt:1: expected a number of canvas units, got \"ten\""},
      {"1 background now", "moves.txt:1: background takes nothing after it"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Script::parse(c.text, "moves.txt");
      // Reached only if parse did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "parsed";
    } catch (const ScriptError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(Script, ParsesEveryEventKindAndSkipsComments) {
  // An axis name may contain spaces, as the last word is taken as the value: "Mouse X -0.25" is
  // the axis "Mouse X" at -0.25. The last line also has a leading tab and a Windows line ending,
  // and neither may become part of its words.
  const Script script = Script::parse(
      "# a walk to the level button\n"
      "\n"
      "0.5 axis Vertical 1   # forward\n"
      "0.5 axis Mouse X -0.25\n"
      "1 tap Level#3 # the third\n"
      "1.25 key Escape\n"
      "\t2 quit\r\n",
      "walk.txt");
  // Fatal, because the checks below index into the list.
  ASSERT_EQ(script.events.size(), 5u);
  using Kind = ScriptEvent::Kind;
  EXPECT_EQ(script.events[0].kind, Kind::Axis);
  EXPECT_EQ(script.events[0].name, "Vertical");
  EXPECT_EQ(script.events[0].value, 1.0f);
  EXPECT_EQ(script.events[0].line, 3);
  EXPECT_EQ(script.events[1].name, "Mouse X");
  EXPECT_EQ(script.events[1].value, -0.25f);
  EXPECT_EQ(script.events[2].kind, Kind::Tap);
  EXPECT_EQ(script.events[2].name, "Level#3");  // '#' starts a comment only after a space
  EXPECT_EQ(script.events[3].kind, Kind::Key);
  EXPECT_EQ(script.events[3].key, Key::Escape);
  EXPECT_EQ(script.events[3].time, 1.25);
  EXPECT_EQ(script.events[4].kind, Kind::Quit);
  EXPECT_EQ(script.events[4].line, 7);
}

TEST(Script, ParsesFingersDragsAndTheGameGoingAway) {
  // A drag's name is what remains before its last three numbers, so "Look Pad 40 -10 0.5" gives
  // the name "Look Pad", the offset (40, -10) and 0.5 seconds. Negative coordinates are accepted.
  const Script script = Script::parse(
      "0 down 2 100.5 -20\n1 move 2 300 200\n2 up 2\n3 drag Look Pad 40 -10 0.5\n4 background\n5 foreground\n",
      "touch.txt");
  ASSERT_EQ(script.events.size(), 6u);
  using Kind = ScriptEvent::Kind;
  EXPECT_EQ(script.events[0].kind, Kind::Down);
  EXPECT_EQ(script.events[0].finger, 2);
  EXPECT_EQ(script.events[0].point, glm::vec2(100.5f, -20.0f));
  EXPECT_EQ(script.events[1].kind, Kind::Move);
  EXPECT_EQ(script.events[1].point, glm::vec2(300, 200));
  EXPECT_EQ(script.events[2].kind, Kind::Up);
  EXPECT_EQ(script.events[3].kind, Kind::Drag);
  EXPECT_EQ(script.events[3].name, "Look Pad");
  EXPECT_EQ(script.events[3].point, glm::vec2(40, -10));
  EXPECT_EQ(script.events[3].seconds, 0.5);
  EXPECT_EQ(script.events[4].kind, Kind::Background);
  EXPECT_EQ(script.events[5].kind, Kind::Foreground);
}

TEST(Script, LoadsAFileOrSaysItCannot) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("lamplight_script_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "run.txt";
  // The unnamed stream is destroyed at the end of the statement, which writes and closes the file
  // before load opens it.
  std::ofstream(file) << "0 quit\n1 nonsense\n";
  try {
    Script::load(file);
    ADD_FAILURE() << "loaded";
  } catch (const ScriptError& error) {
    // Errors from a loaded file begin with its full path, where parse uses the name it was given.
    EXPECT_EQ(std::string(error.what()), file.string() + ":2: unknown event \"nonsense\" (tap, axis, key, down, move, up, drag, background, foreground or quit)");
    EXPECT_EQ(error.line, 2);
  }
  // A FIFO with no writer and an endless device would block or fill memory.
  const auto fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto huge = dir / "huge.txt";
  std::ofstream(huge) << "0 quit\n";
  // 17 MiB is 17825792 bytes, just above the limit of 16777216. The file starts with a valid
  // event, so its size is the reason for the refusal.
  std::filesystem::resize_file(huge, 17u << 20);  // sparse: costs no disk
  const std::pair<std::filesystem::path, std::string> unreadable[] = {
      {dir / "missing.txt", "No such file or directory"},
      {dir, "a folder, not a file"},
      {fifo, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {huge, "larger than 16777216 bytes"},
  };
  for (const auto& [path, reason] : unreadable) {
    try {
      Script::load(path);
      ADD_FAILURE() << "loaded " << path;
    } catch (const ScriptError& error) {
      // These failures concern the file as a whole, so the message has no line number.
      EXPECT_EQ(std::string(error.what()), path.string() + ": cannot read the file (" + reason + ")");
    }
  }
  std::filesystem::remove_all(dir);
}

// A menu: a Play button, and buttons that cannot be tapped for each reason.
class ScriptedTaps : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared: the scene needs the engine, and the
  // button needs both the scene and the counter. Keep that order.
  Engine engine;
  test::UiScene scene{engine};
  test::Counter& counter = engine.createObject("Menu").addComponent<test::Counter>();
  Object& playButton = scene.button("Play", {.size = {200, 80}, .position = {0, 100}}, counter);
  ScriptPlayer& player = engine.service<ScriptPlayer>();

  void play(const std::string& text) { player.play(Script::parse(text, "test.txt")); }
  // Rounds to the nearest whole frame at 60 a second: 0.45 s gives 27 frames and 0.1 s gives 6.
  // Without the added 0.5, a product slightly under a whole number would lose a frame.
  void runFor(double seconds) {
    for (int i = 0, frames = int(seconds * 60.0 + 0.5); i < frames; ++i) engine.frame(test::kFrame);
  }
};

TEST_F(ScriptedTaps, ATapRunsTheButtonsOperationLikeAFinger) {
  play("0.5 tap Play\n");
  // 27 frames stop short of the tap, due at frame 30. The next 6 reach frame 33, which leaves room
  // for the release as well.
  runFor(0.45);
  EXPECT_EQ(counter.bumps, 0);
  runFor(0.1);
  EXPECT_EQ(counter.bumps, 1);
  EXPECT_EQ(player.failures(), 0);
  EXPECT_TRUE(player.finished());
  // The player has to lift its own finger, or the pointer would stay held after the script ends.
  EXPECT_FALSE(engine.input().pointerHeld());
}

TEST_F(ScriptedTaps, TapsThatCannotLandAreLoggedCountedAndTheRunGoesOn) {
  scene.button("Hidden", {.position = {-300, 0}}, counter).setActive(false);
  scene.button("Locked", {.position = {300, 0}}, counter).getComponent<Button>()->interactable = false;
  scene.button("Under", {.position = {0, -200}}, counter);
  // Made after Under and placed over it, so it is drawn on top and takes the tap.
  scene.image("Shade", {.size = {400, 100}, .position = {0, -200}});
  // 2000 to the right of the centre is x 2640 on a canvas 1280 wide.
  scene.button("Away", {.position = {2000, 0}}, counter);
  log::Capture capture;
  // Five taps fail for five different reasons, all due at the same time as the good one, which
  // shows that a failure neither stops the script nor swallows the next event.
  play("0.1 tap Nothing\n0.1 tap Hidden\n0.1 tap Locked\n0.1 tap Under\n0.1 tap Away\n0.1 tap Play\n0.2 quit\n");
  runFor(0.3);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    "script: cannot tap Nothing: no such button",
                                    "script: cannot tap Hidden: inactive",
                                    "script: cannot tap Locked: unusable",
                                    "script: cannot tap Under: covered by Shade",
                                    "script: cannot tap Away: not on screen",
                                }));
  EXPECT_EQ(player.failures(), 5);
  EXPECT_EQ(counter.bumps, 1);  // Play, and only Play
  EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(ScriptedTaps, KeepsRealTimeWhileTheGameIsPaused) {
  // At time scale 0 the game clock stands still, so a script timed by it would never reach its
  // first event.
  engine.clock().setTimeScale(0.0f);
  play("0.5 axis Vertical 0.75\n1.0 tap Play\n");
  runFor(1.1);
  EXPECT_EQ(engine.clock().time(), 0.0);
  EXPECT_EQ(engine.input().axis("Vertical"), 0.75f);
  EXPECT_EQ(counter.bumps, 1);
}

TEST_F(ScriptedTaps, AnEventLandsInTheFrameThatReachesItsTime) {
  play("0.5 axis Vertical 1\n1 axis Vertical 0.5\n");
  for (int frame = 1; frame <= 60; ++frame) {
    engine.frame(test::kFrame);
    // Frame 30 is the first to reach 0.5 s and frame 60 the first to reach 1 s. The effect must
    // show in that very frame, so rounding in the summed frame times must not push it to the next.
    EXPECT_EQ(engine.input().axis("Vertical"), frame < 30 ? 0.0f : frame < 60 ? 1.0f : 0.5f) << "frame " << frame;
  }
}

TEST_F(ScriptedTaps, EventsKeepTheirOrderAroundATap) {
  // Each tap needs its own press and release; a quit due with them waits its turn.
  bool escapeSeen = false;
  // Looks at the key inside every frame and remembers a sighting, so the check at the end need not
  // know which frame it came in.
  engine.onPhase(Phase::Input, 15, [&] { escapeSeen = escapeSeen || engine.input().keyDown(Key::Escape); });
  play("1 tap Play\n1 tap Play\n1 key Escape\n1 quit\n");
  runFor(1.0);
  int frames = 0;
  // The limit of 10 frames makes a quit that never comes a failed check instead of an endless
  // loop.
  while (!engine.app().quitRequested() && frames < 10) {
    engine.frame(test::kFrame);
    ++frames;
  }
  EXPECT_EQ(counter.bumps, 2);
  EXPECT_TRUE(escapeSeen);
  EXPECT_EQ(frames, 3);  // press, release and press, release with the key and the quit
}

TEST_F(ScriptedTaps, FingersHoldTheStickWhileADragLooksAround) {
  // Canvas units from the lower left: the stick's centre is at (150, 150).
  auto& stick = scene.image("Stick", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {150, 150}}).addComponent<Joystick>();
  stick.radius = 100.0f;
  auto& pad = scene.image("Look", {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).addComponent<LookPad>();
  pad.sensitivity = 1.0f;
  // The window is doubled so that a player mixing up pixels and canvas units would miss the stick
  // and look twice or half as far.
  engine.service<Renderer>().setScreenSize({2560, 1440});  // script points are canvas units all the same
  // The finger lands 100 above the stick's centre, its full radius, for Vertical 1. At 0.5 s it
  // moves 100 to the right of the centre for Horizontal 1, while the drag from 0.2 to 0.7 s is
  // still under way.
  play("0.1 down 0 150 250\n0.2 drag Look 60 -30 0.5\n0.5 move 0 250 150\n1 up 0\n");
  // Nine frames pass the press at 0.1 s but stop before the drag at 0.2 s, so the loop below sees
  // all of the drag.
  runFor(0.15);
  EXPECT_FLOAT_EQ(engine.input().axis("Vertical"), 1.0f);
  glm::vec2 looked{0.0f};
  int framesBoth = 0;
  for (int frame = 0; frame < 40; ++frame) {  // the drag ends at 0.7 s
    engine.frame(test::kFrame);
    const glm::vec2 look{engine.input().axis("Mouse X"), engine.input().axis("Mouse Y")};
    // Each frame's axes hold only that frame's movement, so the whole drag is their sum.
    looked += look;
    const bool moving = std::abs(engine.input().axis("Vertical")) + std::abs(engine.input().axis("Horizontal")) > 0.5f;
    if (moving && look != glm::vec2(0.0f)) ++framesBoth;
  }
  EXPECT_NEAR(looked.x, 60.0f, 1e-3f);  // the whole drag, in canvas units
  EXPECT_NEAR(looked.y, -30.0f, 1e-3f);
  // A drag of 0.5 s covers about 30 frames. Asking for 25 allows for its first and last frames
  // while still proving that the two fingers work at once.
  EXPECT_GE(framesBoth, 25);
  EXPECT_FLOAT_EQ(engine.input().axis("Horizontal"), 1.0f);  // moved right at 0.5 s
  runFor(0.4);
  EXPECT_EQ(engine.input().axis("Horizontal"), 0.0f);
  EXPECT_EQ(engine.input().axis("Mouse X"), 0.0f);
  EXPECT_TRUE(player.finished());
  EXPECT_TRUE(engine.input().touches().empty());
  EXPECT_EQ(player.failures(), 0);
}

TEST_F(ScriptedTaps, BadFingerEventsAndDragsAreLoggedAndCounted) {
  scene.image("Picture", {.size = {200, 200}, .position = {0, -200}});
  log::Capture capture;
  // Dragging Play is accepted, so five events give four failures. Picture exists but is a plain
  // image, and it gets the same answer as Ghost, which does not exist.
  play("0.1 up 3\n0.1 move 4 10 10\n0.1 drag Picture 10 10 1\n0.1 drag Play 10 0 1\n0.1 drag Ghost 1 1 1\n");
  runFor(0.2);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    "script: finger 3 is not down (line 1)",
                                    "script: finger 4 is not down (line 2)",
                                    "script: cannot drag Picture: no such control",
                                    "script: cannot drag Ghost: no such control",
                                }));
  EXPECT_EQ(player.failures(), 4);
}

TEST_F(ScriptedTaps, GoingToTheBackgroundLiftsTheScriptsFingers) {
  play("0.1 down 0 640 460\n0.2 background\n0.3 foreground\n");
  // 15 frames lie between the background event at frame 12 and the foreground event at frame 18.
  runFor(0.25);
  EXPECT_FALSE(engine.app().inForeground());
  EXPECT_EQ(engine.app().backgroundCount(), 1u);
  // The script has no up event, so going to the background alone must have lifted the finger. The
  // frames since then also let the lifted touch drop out of the list.
  EXPECT_TRUE(engine.input().touches().empty());
  runFor(0.1);
  EXPECT_TRUE(engine.app().inForeground());
}

}  // namespace
}  // namespace lamplight
