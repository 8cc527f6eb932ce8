/*
 * Drives particle effects and runtime meshes through a loaded scene and checks their state
 * together with what the renderer collects for a frame. Time moves in fixed frames of a sixtieth
 * of a second, which makes the particle counts exact. The mesh test feeds good and bad triangle
 * lists to one mesh and follows it until it is destroyed.
 */
#include "SceneFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RuntimeMesh.h"
#include "platform/scene_io/TypeRegistry.h"

#include <gtest/gtest.h>

namespace lamplight {
namespace {

constexpr double kFrame = 1.0 / 60;

void run(Engine& engine, double seconds) {
  // The small margin absorbs the rounding that builds up in t. Without it, 0.25 seconds could come
  // out as 16 frames instead of 15 and upset the exact counts.
  for (double t = 0.0; t < seconds - 1e-9; t += kFrame) engine.frame(kFrame);
}

ParticleSystem& effect(test::RenderScene& scene, const char* name) {
  return *scene.engine().find(name)->getComponent<ParticleSystem>();
}

// At 30 a second and half a second of life the stream would level off at 15 particles, so its
// maximum of 10 is what limits it.
constexpr const char* kEffects = R"({"objects": [
    {"name": "Burst", "components": [{"type": "ParticleSystem", "playOnAwake": false, "burst": 12,
                                      "lifetime": 0.5, "speed": 2}]},
    {"name": "Stream", "components": [{"type": "ParticleSystem", "loop": true, "rate": 30, "lifetime": 0.5,
                                       "maxParticles": 10}]}]})";

TEST(ParticleSystem, BurstsPlayOnceAndLoopsStreamUntilStopped) {
  test::RenderScene scene;
  scene.load(kEffects);
  ParticleSystem& burst = effect(scene, "Burst");
  ParticleSystem& stream = effect(scene, "Stream");
  EXPECT_FALSE(burst.isPlaying());  // not played on awake
  EXPECT_TRUE(stream.isPlaying());

  EXPECT_TRUE(callOperation(burst, "Play"));  // as a button or the purchase screen does
  // Read before another frame has run: Play releases the whole burst at once.
  EXPECT_EQ(burst.particleCount(), 12u);
  EXPECT_TRUE(burst.isPlaying());
  run(scene.engine(), 0.25);
  EXPECT_EQ(burst.particleCount(), 12u);
  // 16 frames at half a particle each make 8, and none has yet reached the end of its half second.
  EXPECT_EQ(stream.particleCount(), 8u);  // 30 a second for 16 frames, the loading one included
  // Brings the burst to 0.75 seconds, past its lifetime of 0.5.
  run(scene.engine(), 0.5);
  EXPECT_EQ(burst.particleCount(), 0u);
  EXPECT_FALSE(burst.isPlaying());  // a one-shot ends with its last particle
  EXPECT_EQ(stream.particleCount(), 10u);  // held to its maximum

  stream.Play();  // already playing: goes on undisturbed
  EXPECT_EQ(stream.particleCount(), 10u);
  // Stopping ends the emission only. The 0.6 seconds run below outlast the lifetime of the
  // youngest particle.
  stream.Stop();
  EXPECT_FALSE(stream.isPlaying());
  EXPECT_EQ(stream.particleCount(), 10u);  // in the air still
  run(scene.engine(), 0.6);
  EXPECT_EQ(stream.particleCount(), 0u);

  burst.Play();
  // Unlike Stop, this removes the living particles at once, and with none left the burst no longer
  // counts as playing.
  burst.Clear();
  EXPECT_EQ(burst.particleCount(), 0u);
  EXPECT_FALSE(burst.isPlaying());
}

TEST(ParticleSystem, EnabledFlagSwitchesTheEffectAndPausedTimeFreezesIt) {
  test::RenderScene scene;
  scene.load(kEffects);
  ParticleSystem& burst = effect(scene, "Burst");
  ParticleSystem& stream = effect(scene, "Stream");

  burst.setEnabled(false);
  burst.Play();  // switched off: nothing to play
  EXPECT_EQ(burst.particleCount(), 0u);
  // Disabling takes effect right away, without a frame, and drops the particles instead of letting
  // them live out.
  stream.setEnabled(false);
  EXPECT_EQ(stream.particleCount(), 0u);
  EXPECT_FALSE(stream.isPlaying());
  run(scene.engine(), 0.2);
  EXPECT_EQ(stream.particleCount(), 0u);
  EXPECT_TRUE(scene.renderer().collectFrame().particles.empty());

  stream.setEnabled(true);  // plays on being switched on
  // Six frames at 30 a second, enough for about three particles.
  run(scene.engine(), 0.1);
  const size_t alive = stream.particleCount();
  EXPECT_GT(alive, 0u);
  // The burst is still disabled, so the single entry belongs to the stream.
  EXPECT_EQ(scene.renderer().collectFrame().particles.size(), 1u);

  scene.engine().clock().setTimeScale(0.0f);
  // Twice the lifetime passes in frames, but at a time scale of 0 no particle may be born or die.
  run(scene.engine(), 1.0);
  EXPECT_EQ(stream.particleCount(), alive);
}

TEST(ParticleSystem, OversizedSettingsAreHeldToTheLimit) {
  test::RenderScene scene;
  // The values fit a 32-bit int one by one, but the sum of two of them would not, so the limit has
  // to hold before such amounts are added or allocated.
  scene.load(R"({"objects": [{"name": "Huge", "components": [{"type": "ParticleSystem", "loop": true,
      "rate": 1e9, "burst": 2000000000, "maxParticles": 2000000000}]}]})");
  EXPECT_EQ(effect(scene, "Huge").particleCount(), size_t(kParticleLimit));
  run(scene.engine(), 0.05);
  EXPECT_LE(effect(scene, "Huge").particleCount(), size_t(kParticleLimit));
}

TEST(RuntimeMesh, RebuildsKeepOnlyTrianglesThatNameRealVertices) {
  test::RenderScene scene;
  scene.load(R"({"objects": [{"name": "Cone", "components": [{"type": "RuntimeMesh", "meshName": "View Mesh"}]}]})");
  RuntimeMesh& mesh = *scene.engine().find("Cone")->getComponent<RuntimeMesh>();
  EXPECT_TRUE(scene.renderer().collectFrame().items.empty());  // nothing to draw yet

  // A fan as the view cone builds it: the origin, then points by increasing heading.
  const glm::vec3 fan[] = {{0, 0, 0}, {-1, 0, 1}, {0, 0, 1.4f}, {1, 0, 1}};
  // Wound so that the normals point up: for the first triangle, the cross product of (-1, 0, 1)
  // and (0, 0, 1.4) is (0, 1.4, 0).
  const int triangles[] = {0, 1, 2, 0, 2, 3};
  mesh.clear();
  // Vertices go in before triangles, because setTriangles drops those that name a vertex the mesh
  // does not have at that moment.
  mesh.setVertices(fan);
  mesh.setTriangles(triangles);
  mesh.recalculateNormals();
  ASSERT_EQ(mesh.triangles().size(), 6u);
  for (const glm::vec3& n : mesh.normals()) EXPECT_NEAR(n.y, 1.0f, 1e-5f);  // faces up, seen from above
  const RenderFrame frame = scene.renderer().collectFrame();
  ASSERT_EQ(frame.items.size(), 1u);
  EXPECT_TRUE(frame.items[0].doubleSided);
  EXPECT_EQ(scene.renderer().meshes().find(frame.items[0].mesh)->positions.size(), 4u);

  const struct {
    const char* name;
    std::vector<int> triangles;
    // Counts indices, not triangles, so 3 stands for one triangle kept. The mesh has four
    // vertices, which makes 3 the highest valid index.
    size_t kept;
    bool warned;
  } cases[] = {
      {"all valid", {0, 1, 2}, 3, false},
      {"index past the end", {0, 1, 2, 0, 3, 4}, 3, true},
      {"negative index", {-1, 1, 2, 0, 2, 3}, 3, true},
      {"incomplete last triangle", {0, 1, 2, 0, 2}, 3, true},
  };
  for (const auto& c : cases) {
    // Created anew for each case, so a warning from an earlier case cannot count for this one.
    log::Capture capture;
    mesh.setTriangles(c.triangles);
    EXPECT_EQ(mesh.triangles().size(), c.kept) << c.name;
    EXPECT_EQ(!capture.messages().empty(), c.warned) << c.name;
  }

  // Fewer vertices than the triangles need drops the triangles, not the bounds check.
  const glm::vec3 two[] = {{0, 0, 0}, {1, 0, 0}};
  // The last case left the triangle 0, 1, 2 in place, and with two vertices its index 2 no longer
  // names one. The normals shrink along with the vertices.
  mesh.setVertices(two);
  EXPECT_TRUE(mesh.triangles().empty());
  EXPECT_EQ(mesh.normals().size(), 2u);

  // Taken before the destroy, since the mesh reference must not be used afterwards. The lookup
  // follows one more frame and must find that the renderer has let go of the mesh as well.
  const MeshId id = mesh.meshId();
  scene.engine().destroy(mesh.object());
  scene.engine().frame(kFrame);
  EXPECT_EQ(scene.renderer().meshes().find(id), nullptr);
}

}  // namespace
}  // namespace lamplight
