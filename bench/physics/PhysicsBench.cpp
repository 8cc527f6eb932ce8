#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Groups.h"
#include "platform/physics/detail/Queries.h"
#include "platform/physics/detail/World.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace lamplight {
namespace {

constexpr float kHalfLevel = 30.0f;
constexpr float kStep = 0.02f;
constexpr float kViewRadius = 20.0f;

// A 60 x 60 m level: floor, 40 boxes (walls and crates), 20 trigger areas and 10
// capsule characters walking about.
class Level {
 public:
  explicit Level(bool kinematic = false) : kinematic_(kinematic) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-kHalfLevel + 2, kHalfLevel - 2);
    std::uniform_real_distribution<float> span(1.0f, 6.0f);
    Object& root = engine.createObject("Level");
    root.setActive(false);
    addBox(root, {0, -0.5f, 0}, {2 * kHalfLevel, 1, 2 * kHalfLevel}, false);
    for (int i = 0; i < 39; ++i) addBox(root, {across(random), 1, across(random)}, {span(random), 2, span(random)}, false);
    for (int i = 0; i < 20; ++i) addBox(root, {across(random), 1, across(random)}, {3, 2, 3}, true);
    for (int i = 0; i < 10; ++i) {
      Object& character = engine.createObject("Character", &root);
      character.transform().setPosition({across(random), 0.05f, across(random)});
      auto& capsule = character.addComponent<CapsuleCollider>();
      capsule.radius = 0.3f;
      capsule.height = 1.8f;
      capsule.center = {0, 0.9f, 0};
      auto& body = character.addComponent<Rigidbody>();
      body.constraints = RigidbodyConstraints::FreezeRotation;
      body.isKinematic = kinematic;
      bodies.push_back(&body);
      headings.push_back(glm::normalize(glm::vec3(across(random), 0, across(random))));
    }
    root.setActive(true);
    physics().step(kStep);
  }

  Physics& physics() { return engine.service<Physics>(); }

  // The characters walk, turning back at the level's edge: dynamic ones by velocity,
  // kinematic ones moved through their transforms as navigation agents move them.
  void walk() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      const glm::vec3 p = bodies[i]->position();
      if (std::abs(p.x) > kHalfLevel - 3 || std::abs(p.z) > kHalfLevel - 3) headings[i] = -glm::normalize(glm::vec3(p.x, 0, p.z));
      if (kinematic_) bodies[i]->transform().setPosition(p + headings[i] * 3.0f * kStep);
      else bodies[i]->setVelocity(headings[i] * 3.0f + glm::vec3(0, bodies[i]->velocity().y, 0));
    }
  }

  Engine engine;
  std::vector<Rigidbody*> bodies;
  std::vector<glm::vec3> headings;

 private:
  bool kinematic_;
  void addBox(Object& root, const glm::vec3& position, const glm::vec3& size, bool trigger) {
    Object& o = engine.createObject(trigger ? "Area" : "Box", &root);
    o.transform().setPosition(position);
    auto& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
  }
};

struct Ray {
  glm::vec3 origin, direction;
};

// View rays: from head height at random places, level, in random headings.
std::vector<Ray> viewRays() {
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-kHalfLevel, kHalfLevel);
  std::uniform_real_distribution<float> heading(0.0f, 6.2831853f);
  std::vector<Ray> rays(512);
  for (Ray& r : rays) {
    const float h = heading(random);
    r = {{across(random), 1.2f, across(random)}, {std::sin(h), 0, std::cos(h)}};
  }
  return rays;
}

void BM_Raycast(benchmark::State& state) {
  Level level;
  const std::vector<Ray> rays = viewRays();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ % rays.size()];
    auto hit = level.physics().raycast(r.origin, r.direction, kViewRadius);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast);

// The same without the sync in front: what the filtering costs on its own.
void BM_RaycastWithoutSync(benchmark::State& state) {
  Level level;
  const std::vector<Ray> rays = viewRays();
  size_t i = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ % rays.size()];
    auto hit = detail::closestRayHit(level.physics().backend().bullet(), r.origin, r.origin + r.direction * kViewRadius,
                                     {LayerMask::everything(), false});
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_RaycastWithoutSync);

// What every query pays to find that nothing moved since the world last looked.
void BM_SyncWhenNothingMoved(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.physics().syncTransforms();
}
BENCHMARK(BM_SyncWhenNothingMoved);

// Bullet's own closest-hit ray test on the same world and colliders, with our ray
// cast kind and with Bullet's default one; no layer filter and no sync.
void BM_RawRayTest(benchmark::State& state) {
  Level level;
  const std::vector<Ray> rays = viewRays();
  btDiscreteDynamicsWorld& world = level.physics().backend().bullet();
  size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Ray& r = rays[i++ % rays.size()];
    const glm::vec3 end = r.origin + r.direction * kViewRadius;
    const btVector3 from(r.origin.x, r.origin.y, r.origin.z), to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    callback.m_collisionFilterGroup = -1;
    // The solid colliders: what our raycast reports with its default trigger setting.
    callback.m_collisionFilterMask = detail::kStaticSolid | detail::kProxySolid;
    callback.m_flags = static_cast<unsigned>(state.range(0));
    world.rayTest(from, to, callback);
    hits += callback.hasHit();
    benchmark::DoNotOptimize(callback.m_hitPointWorld);
  }
  state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RawRayTest)
    ->ArgName("flags")
    ->Arg(btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest)
    ->Arg(btTriangleRaycastCallback::kF_None);

// The ground check: a sphere from inside the character's own capsule, straight down.
void BM_SphereCast(benchmark::State& state) {
  Level level;
  size_t i = 0;
  for (auto _ : state) {
    const glm::vec3 p = level.bodies[i++ % level.bodies.size()]->position();
    auto hit = level.physics().sphereCast(p + glm::vec3(0, 0.3f, 0), 0.27f, {0, -1, 0}, 0.8f);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_SphereCast);

// One fixed step with every character walking: sync, simulate, write back, triggers.
void BM_Step(benchmark::State& state) {
  Level level(state.range(0) != 0);
  for (auto _ : state) {
    level.walk();
    level.physics().step(kStep);
  }
}
BENCHMARK(BM_Step)->ArgName("kinematic")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lamplight
