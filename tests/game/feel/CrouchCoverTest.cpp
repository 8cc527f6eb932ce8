#include "game/bots/BotsFixture.h"
#include "game/bots/SeekerScenes.h"

#include "game/bots/SeekerBotAI.h"
#include "game/feel/CoverHint.h"
#include "game/feel/CrouchDetectPoint.h"
#include "game/match/GameManager.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"

namespace lamplight::testing {
namespace {

// A hider 5 m in front of the seeker bot's lamp, behind a 1 m crate: standing, the
// head shows over the crate and is caught; crouching, the detection point drops
// behind it, the lamp (at standing eye height) does not see it, and the crouch
// button says so. Without the crate a crouch hides nothing.
class CrouchCover : public BotsTest {};

TEST_F(CrouchCover, BehindLowCoverItHidesFromTheSeekersLamp) {
  struct Case {
    const char* what;
    bool crate;
    bool crouch;
    bool caught;
  };
  const Case cases[] = {
      {"standing behind the crate", true, false, true},
      {"crouching behind the crate", true, true, false},
      {"crouching in the open", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string crate =
        c.crate ? R"(,{"name": "Crate", "position": [0, 0.5, 4.3], "components": [{"type": "BoxCollider", "size": [1.6, 1.0, 0.4]}]})"
                : "";
    load(R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},)" +
         std::string(scene::kGround) + "," + scene::seekerWithPatrol({0, 0, 0}) + "," + scene::hiderPlayer({0, 0, 5}) +
         crate + R"(,{"name": "CrouchBtn", "components": [{"type": "CoverHint"}]}]})");
    object("Player/Detect").addComponent<CrouchDetectPoint>();
    if (c.crouch) {
      auto& capsule = component<CapsuleCollider>("Player");
      capsule.setHeight(1.2f);
      capsule.setCenter({0, 0.6f, 0});
      engine.input().setAxis("crouch", 1.0f);
    }
    engine.frame(kFrame);
    // The seeker looks from where it stands.
    auto& seeker = component<SeekerBotAI>("Seeker");
    seeker.StartSeeking();
    seeker.Player = object("Player").transform();
    seeker.canMove = false;
    component<NavMeshAgent>("Seeker").setEnabled(false);
    const bool caught = advanceUntil(0.6, [&] { return seeker.isCaptured; });
    EXPECT_EQ(caught, c.caught);
    EXPECT_EQ(component<CoverHint>("CrouchBtn").hiding(), c.crouch && !c.caught);
    engine.input().setAxis("crouch", 0.0f);
  }
}

// The tutorial swaps the hider character mid-scene: the hint must follow the one
// switched on, not the first it found.
TEST_F(CrouchCover, TheHintFollowsTheCharacterSwitchedOn) {
  std::string second = scene::hiderPlayer({3, 0, 5});
  for (const char* from : {"\"Player/", "\"name\": \"Player\"", "\"Anim\": \"Player\""}) {
    std::string what(from), with(what);
    with.insert(with.find("Player") + 6, "2");
    for (auto at = second.find(what); at != std::string::npos; at = second.find(what, at + with.size()))
      second.replace(at, what.size(), with);
  }
  second.insert(1, R"("active": false, )");
  load(R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},)" +
       std::string(scene::kGround) + "," + scene::seekerWithPatrol({0, 0, 0}) + "," + scene::hiderPlayer({0, 0, 5}) +
       "," + second +
       R"(,{"name": "Crate", "position": [0, 0.5, 4.3], "components": [{"type": "BoxCollider", "size": [1.6, 1.0, 0.4]}]})" +
       R"(,{"name": "CrouchBtn", "components": [{"type": "CoverHint"}]}]})");
  object("Player/Detect").addComponent<CrouchDetectPoint>();
  auto& capsule = component<CapsuleCollider>("Player");
  capsule.setHeight(1.2f);
  capsule.setCenter({0, 0.6f, 0});
  engine.input().setAxis("crouch", 1.0f);
  engine.frame(kFrame);
  engine.frame(kFrame);
  EXPECT_TRUE(component<CoverHint>("CrouchBtn").hiding());

  // The second stands crouched in the open, three metres to the side of the crate.
  object("Player").setActive(false);
  object("Player2").setActive(true);
  engine.frame(kFrame);
  EXPECT_FALSE(component<CoverHint>("CrouchBtn").hiding());
  engine.input().setAxis("crouch", 0.0f);
}

}  // namespace
}  // namespace lamplight::testing
