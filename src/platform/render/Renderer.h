#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SlotMap.h"
#include "platform/render/Environment.h"
#include "platform/render/Ids.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Painter.h"
#include "platform/render/PainterAtlas.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderFrame.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace lamplight {

class Camera;
class DirectionalLight;
class MeshRenderer;
class ParticleSystem;
class RuntimeMesh;
class Window;
namespace gl {
class Backend;
}

// Draws the scene: every enabled camera by ascending depth (each clears, then draws
// the meshes and particles its culling mask lets through, lit by the one directional
// light), then the 2D overlay over the window.
//
// Order contract: the renderer runs at frame::kRenderer (see FramePhases.h).
// Particles advance there by the frame's scaled time, then the frame is drawn, then
// the overlay is cleared. Whatever records into overlay() (the UI, at an order below
// 100) must do so in Phase::Render before that; the frame loop swaps afterwards.
//
// Before attach() and in headless runs nothing is drawn and no GL is touched, while
// components, the mesh table, render texture ids, projection and the overlay's
// layout all work the same; the screen then measures screenSize() (1280x720 unless
// set). The attached window must outlive the renderer, or be detached first.
class Renderer : public Service {
 public:
  static constexpr glm::ivec2 kDefaultScreenSize{1280, 720};

  explicit Renderer(Engine& engine);
  ~Renderer() override;

  // Draws into the window from the next frame on. The GL objects are made at once,
  // so the window's context must be current; if this driver cannot build them the
  // reason is logged and the renderer stays detached.
  void attach(Window& window);
  void detach();
  bool attached() const { return window_ != nullptr; }
  // Bytes of GL storage (buffers, textures, renderbuffers) the renderers of this
  // process hold now and held at most: the game's own share of the GPU's memory.
  static int64_t gpuBytes();
  static int64_t peakGpuBytes();

  // The 2D layer over every camera, in window pixels.
  Painter& overlay() { return overlay_; }

  // 0..5, clamped; see Quality.h for what each level turns on.
  void setQualityLevel(int level);
  int qualityLevel() const { return qualityLevel_; }
  const QualitySettings& quality() const { return quality_; }

  Environment& environment() { return environment_; }
  const Environment& environment() const { return environment_; }

  // The window's drawable pixels once attached; otherwise the size set here.
  glm::ivec2 screenSize() const;
  void setScreenSize(glm::ivec2 size) { screenSize_ = size; }

  MeshLibrary& meshes() { return meshes_; }
  const MeshLibrary& meshes() const { return meshes_; }
  MeshId primitive(PrimitiveMesh mesh) const { return primitives_[static_cast<size_t>(mesh)]; }

  // Render textures are sized ids here; the GL side makes the texture when first
  // drawn into. A zero size names nothing.
  RenderTextureId createRenderTexture(glm::ivec2 size);
  void resizeRenderTexture(RenderTextureId id, glm::ivec2 size);
  void destroyRenderTexture(RenderTextureId id);
  // (0, 0) for an id that names nothing.
  glm::ivec2 renderTextureSize(RenderTextureId id) const;

  // What this frame would draw, gathered from the enabled components.
  RenderFrame collectFrame();
  // Frames drawn into the window so far.
  uint64_t framesDrawn() const { return framesDrawn_; }

  // Component lists, kept by the components while they are enabled.
  void add(Camera& camera) { cameras_.push_back(&camera); }
  void remove(Camera& camera) { erase(cameras_, &camera); }
  void add(MeshRenderer& mesh) { meshRenderers_.push_back(&mesh); }
  void remove(MeshRenderer& mesh) { erase(meshRenderers_, &mesh); }
  void add(RuntimeMesh& mesh) { runtimeMeshes_.push_back(&mesh); }
  void remove(RuntimeMesh& mesh) { erase(runtimeMeshes_, &mesh); }
  void add(ParticleSystem& particles) { particleSystems_.push_back(&particles); }
  void remove(ParticleSystem& particles) { erase(particleSystems_, &particles); }
  void add(DirectionalLight& light) { lights_.push_back(&light); }
  void remove(DirectionalLight& light) { erase(lights_, &light); }

 private:
  template <class T>
  static void erase(std::vector<T*>& list, T* item) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it == item) return void(list.erase(it));
  }
  void render();

  Engine& engine_;
  PainterAtlas atlas_;
  Painter overlay_{atlas_};
  MeshLibrary meshes_;
  std::array<MeshId, kPrimitiveMeshCount> primitives_{};
  SlotMap<RenderTextureId, glm::ivec2> renderTextures_;
  int qualityLevel_ = 0;
  QualitySettings quality_;
  Environment environment_;
  glm::ivec2 screenSize_ = kDefaultScreenSize;
  Window* window_ = nullptr;  // not owned; see attach()
  std::unique_ptr<gl::Backend> backend_;
  uint64_t framesDrawn_ = 0;

  // Raw pointers are safe here: each component removes itself when switched off,
  // which it always is before it is destroyed.
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<RuntimeMesh*> runtimeMeshes_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<ParticleSystem*> advancing_;  // particleSystems_ as a pass began, kept for its capacity
  std::vector<DirectionalLight*> lights_;
};

}  // namespace lamplight
