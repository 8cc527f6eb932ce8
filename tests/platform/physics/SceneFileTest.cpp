/*
 * Loads scenes from JSON text and checks what the physics components make of it. Each test passes
 * its text through the scene manager, looks the objects up by name, then reads fields back or
 * casts rays at the result. Besides correct values, the tests cover levels that are switched off
 * and a file rejected for a bad value.
 */
#include "PhysicsFixture.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene_io/SceneManager.h"

namespace lamplight {
namespace {

using test::PhysicsTest;

class SceneFileTest : public PhysicsTest {
 protected:
  // Runs ahead of every load, since the scene texts refer to the physics components by their type
  // names.
  void SetUp() override { registerPhysicsComponents(); }
  LoadResult load(std::string_view json) { return engine.service<SceneManager>().loadSceneText(json); }
};

TEST_F(SceneFileTest, LoadsEveryFieldOfThePhysicsComponents) {
  auto result = load(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "size": [20, 1, 20], "center": [0, 0, 0],
       "material": {"dynamicFriction": 0.1, "staticFriction": 0.2, "bounciness": 0.3,
                    "frictionCombine": "Maximum", "bounceCombine": "Multiply"}}]},
    {"name": "Zone", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 2, "center": [0, 1, 0]}]},
    {"name": "Player", "position": [3, 0, 0], "components": [
      {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "direction": 1},
      {"type": "Rigidbody", "mass": 70, "isKinematic": false, "useGravity": true, "drag": 0.5,
       "angularDrag": 0.1, "constraints": 112}]}]})");
  // Stops the test here on failure, because the lookups below dereference the found objects
  // without a check.
  ASSERT_TRUE(result.ok()) << result.error;

  auto* floor = engine.find("Floor")->getComponent<BoxCollider>();
  EXPECT_EQ(floor->size, glm::vec3(20, 1, 20));
  EXPECT_FLOAT_EQ(floor->material.staticFriction, 0.2f);
  EXPECT_FLOAT_EQ(floor->material.bounciness, 0.3f);
  EXPECT_EQ(floor->material.frictionCombine, PhysicMaterialCombine::Maximum);
  EXPECT_EQ(floor->material.bounceCombine, PhysicMaterialCombine::Multiply);
  auto* zone = engine.find("Zone")->getComponent<SphereCollider>();
  EXPECT_TRUE(zone->isTrigger);
  EXPECT_FLOAT_EQ(zone->radius, 2.0f);
  auto* capsule = engine.find("Player")->getComponent<CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->height, 1.8f);
  EXPECT_EQ(capsule->direction, 1);
  auto* body = engine.find("Player")->getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(body->mass, 70.0f);
  EXPECT_FLOAT_EQ(body->drag, 0.5f);
  // The file gives the number 112, which is 16 + 32 + 64, and it must equal the combined flag for
  // freezing rotation.
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeRotation);
  // The capsule comes before the Rigidbody in the file, so the link between them must not depend
  // on the order of the components.
  EXPECT_EQ(capsule->attachedRigidbody(), body);

  // The loaded world is the one queries and steps use.
  auto hit = physics().raycast({3, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, capsule);
  // The capsule's top is its centre plus half its height: 0.9 + 0.9 = 1.8.
  EXPECT_NEAR(hit->point.y, 1.8f, 0.01f);
  // The sphere is centred at y = 1 with radius 2, so the ray from y = 5 meets its top at 3, well
  // before the floor at 0. The query must ask for triggers to see it.
  EXPECT_TRUE(physics().raycast({0, 5, 0}, {0, -1, 0}, 10, LayerMask::everything(), QueryTriggerInteraction::Collide)
                  ->collider == zone);
  // Half a second of frames. The capsule's lowest point starts at y = 0, level with the floor's
  // top, and a free fall of that length would carry it far outside the tolerance.
  steps(25);
  EXPECT_NEAR(engine.find("Player")->transform().position().y, 0.0f, 0.02f);
}

TEST_F(SceneFileTest, ObjectsOfAnInactiveLevelTakeNoPart) {
  auto result = load(R"({"objects": [
    {"name": "Levels", "children": [
      {"name": "Level1", "children": [{"name": "Wall1", "position": [0, 0, 5], "components": [{"type": "BoxCollider"}]}]},
      {"name": "Level2", "active": false, "children": [
        {"name": "Wall2", "position": [0, 0, 3], "components": [{"type": "BoxCollider"}]}]}]}]})");
  ASSERT_TRUE(result.ok()) << result.error;
  Object& levels = *engine.find("Levels");
  // Dereferences the hit unchecked, so it may be called only while one of the walls is active. The
  // last check, where both are off, casts its own ray for that reason.
  auto first = [&] { return physics().raycast({0, 0, 0}, {0, 0, 1})->collider->object().name(); };
  // Wall2 is the nearer one, with its face at 2.5 against 4.5 for Wall1, so it would be the answer
  // if its inactive parent were ignored.
  EXPECT_EQ(first(), "Wall1");
  levels.find("Level2")->setActive(true);
  levels.find("Level1")->setActive(false);
  EXPECT_EQ(first(), "Wall2");
  levels.find("Level2")->setActive(false);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(SceneFileTest, BadValuesNameTheFieldAndLoadNothing) {
  auto result = load(R"({"objects": [{"name": "Floor", "components": [
    {"type": "BoxCollider", "material": {"frictionCombine": "Sticky"}}]}]})");
  ASSERT_FALSE(result.ok());
  // The message has to name both the field and the rejected value, so that whoever edits the scene
  // can find the spot.
  EXPECT_NE(result.error.find("frictionCombine"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("Sticky"), std::string::npos) << result.error;
  // The object's own name is valid, yet it must not be left behind: a failed load creates nothing.
  EXPECT_EQ(engine.find("Floor"), nullptr);
}

}  // namespace
}  // namespace lamplight
