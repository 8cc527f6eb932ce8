/*
 * Checks that switching on a character's stealth effect fades its body with a wavering alpha, and
 * that switching it off restores each piece. The body's renderers are collected once and their
 * colours kept by index, so the later comparison relies on both lists staying in step.
 */
#include "BotsFixture.h"
#include "platform/render/MeshRenderer.h"

namespace lamplight::testing {
namespace {

TEST_F(BotsTest, StealthTurnsTheCharacterSeeThroughAndGivesItsColoursBack) {
  load(R"({"objects": [{"name": "Hider", "components": [{"type": "Animator", "controller": "Character"},
      {"type": "CharacterRig", "look": 0}], "children": [
      {"name": "StealthFx", "active": false,
       "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#8fd3ff55", "transparent": true},
                      {"type": "StealthLook", "alpha": 0.35, "shimmer": 0.1}]}]}]})");
  // The rig is not in the scene text, so a frame has to run before its pieces can be looked up.
  engine.frame(kFrame);
  const std::vector<MeshRenderer*> body = object("Hider/Rig").getComponentsInChildren<MeshRenderer>(true);
  ASSERT_FALSE(body.empty());
  std::vector<Color> before;
  for (MeshRenderer* piece : body) before.push_back(piece->color);

  object("Hider/StealthFx").setActive(true);
  float lowest = 1.0f, highest = 0.0f;
  for (int frame = 0; frame < 30; ++frame) {
    engine.frame(kFrame);
    for (MeshRenderer* piece : body) {
      EXPECT_TRUE(piece->transparent);
      lowest = std::min(lowest, piece->color.a);
      highest = std::max(highest, piece->color.a);
    }
  }
  // An alpha of 0.35 with a shimmer of 0.1 ranges from 0.25 to 0.45; the small margin is for
  // rounding.
  EXPECT_GE(lowest, 0.25f - 1e-4f);
  EXPECT_LE(highest, 0.45f + 1e-4f);
  EXPECT_GT(highest - lowest, 0.1f) << "it shimmers";

  object("Hider/StealthFx").setActive(false);
  // No frame runs after the switch, so the colours must come back at once.
  for (size_t i = 0; i < body.size(); ++i) {
    EXPECT_FALSE(body[i]->transparent);
    EXPECT_EQ(body[i]->color.a, before[i].a);
    EXPECT_EQ(body[i]->color.r, before[i].r);
  }
  EXPECT_FLOAT_EQ(object("Hider/StealthFx").getComponent<MeshRenderer>()->color.a, float(0x55) / 255.0f);
}

}  // namespace
}  // namespace lamplight::testing
