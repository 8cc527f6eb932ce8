#include "game/bots/BotsFixture.h"

#include "game/feel/MatchMusic.h"
#include "game/shell/SoundManager.h"
#include "platform/audio/AudioSource.h"

namespace lamplight::testing {
namespace {

class MatchMusicTest : public BotsTest {};

// The menu music (the sound manager's, which outlives scenes) gives way to the
// match's own loop while the match runs, and comes back when the match goes.
TEST_F(MatchMusicTest, TakesOverFromTheMenuMusicForTheMatch) {
  load(R"({"objects": [
    {"name": "SoundManager", "components": [{"type": "AudioSource"}, {"type": "SoundManager", "SoundPlayer": "SoundManager",
      "BgMusic": "SoundManager/Music"}],
     "children": [{"name": "Music", "components": [{"type": "AudioSource", "clip": "music", "loop": true, "playOnAwake": true}]}]},
    {"name": "Match", "active": false, "components": [
      {"type": "AudioSource", "clip": "matchMusic", "loop": true},
      {"type": "MatchMusic", "music": "Match"}]}]})");
  engine.frame(kFrame);
  Object& menuMusic = object("SoundManager/Music");
  ASSERT_TRUE(menuMusic.activeInHierarchy());

  object("Match").setActive(true);
  engine.frame(kFrame);
  EXPECT_FALSE(menuMusic.activeInHierarchy());
  EXPECT_TRUE(component<AudioSource>("Match").isPlaying());

  object("Match").setActive(false);
  engine.frame(kFrame);
  EXPECT_TRUE(menuMusic.activeInHierarchy());
  EXPECT_FALSE(component<AudioSource>("Match").isPlaying());
}

}  // namespace
}  // namespace lamplight::testing
