/*
 * Steps the particle systems, gathers the enabled components into a RenderFrame and hands it to
 * the GL backend with the overlay, once per engine frame from the callback registered in the
 * constructor. Components enter and leave the lists through add() and remove(), and collectFrame()
 * turns those lists into draw data. Its particle entries point at simulations inside the
 * components, so a frame must not outlive them. Without a backend only the drawing is skipped:
 * particles still advance and the overlay is still cleared.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RuntimeMesh.h"
#include "platform/render/Window.h"
#include "platform/render/detail/PrimitiveMeshes.h"
#include "platform/render/detail/gl/Backend.h"
#include "platform/render/detail/gl/GlProgram.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace lamplight {
namespace {

constexpr int kDefaultQualityLevel = 2;
constexpr int kMaxRenderTextureSide = 4096;

// Few enough sides that the facets show: the game's low-poly look.
constexpr int kRoundSegments = 16;

MeshData primitiveData(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box: return boxMesh(glm::vec3(1.0f));
    case PrimitiveMesh::Sphere: return flatShaded(sphereMesh(0.5f, kRoundSegments, 12));
    case PrimitiveMesh::Capsule: return flatShaded(capsuleMesh(0.5f, 2.0f, kRoundSegments, 4));
    case PrimitiveMesh::Cylinder: return flatShaded(cylinderMesh(0.5f, 2.0f, kRoundSegments));
    case PrimitiveMesh::Cone: return flatShaded(coneMesh(0.5f, 1.0f, kRoundSegments));
    case PrimitiveMesh::Plane: return planeMesh(glm::vec2(10.0f));
  }
  // Reached only for a value outside the enum, since every case above returns.
  return {};
}

// Each side is clamped on its own, so an oversized request can change shape: 8192 by 1024 becomes
// 4096 by 1024.
glm::ivec2 clampTextureSize(glm::ivec2 size) { return glm::clamp(size, glm::ivec2(1), glm::ivec2(kMaxRenderTextureSide)); }

// World-space bounding sphere of a mesh drawn with `model`.
void placeBounds(DrawItem& item, const Bounds& local) {
  item.center = glm::vec3(item.model * glm::vec4(local.center(), 1.0f));
  // The lengths of the first three columns are the scales along the local axes. Taking the largest
  // keeps the sphere around the mesh under uneven scaling: a local radius of 0.5 scaled by (1, 2,
  // 3) becomes 1.5.
  const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                glm::length(glm::vec3(item.model[2]))});
  item.radius = glm::length(local.extents()) * scale;
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
  // Relies on the enum values running from 0 to kPrimitiveMeshCount - 1 without gaps, because
  // primitive() uses the enum value as the array index.
  for (int i = 0; i < kPrimitiveMeshCount; ++i) primitives_[i] = meshes_.add(primitiveData(static_cast<PrimitiveMesh>(i)));
  setQualityLevel(kDefaultQualityLevel);
  engine_.onPhase(frame::kRenderer, [this] { render(); });
}

// Defined here, where gl::Backend is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Renderer::~Renderer() = default;

void Renderer::attach(Window& window) {
  detach();
  try {
    // If this throws, window_ has not been set yet and detach() has already cleared the old one,
    // so attached() stays false and screenSize() falls back to the stored size.
    backend_ = std::make_unique<gl::Backend>();
    window_ = &window;
  } catch (const std::exception& e) {
    log::error("the renderer cannot draw on this GL driver: {}", e.what());
  }
}

int64_t Renderer::gpuBytes() { return gl::storageBytes(); }

int64_t Renderer::peakGpuBytes() { return gl::peakStorageBytes(); }

void Renderer::detach() {
  backend_.reset();
  window_ = nullptr;
}

void Renderer::setQualityLevel(int level) {
  qualityLevel_ = std::clamp(level, 0, kQualityLevels - 1);
  quality_ = qualitySettings(qualityLevel_);
}

glm::ivec2 Renderer::screenSize() const { return window_ ? window_->drawableSize() : screenSize_; }

RenderTextureId Renderer::createRenderTexture(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) return {};
  return renderTextures_.insert(clampTextureSize(size));
}

void Renderer::resizeRenderTexture(RenderTextureId id, glm::ivec2 size) {
  // An unknown id or a non-positive size changes nothing, so the texture keeps its previous size.
  if (glm::ivec2* entry = renderTextures_.find(id); entry && size.x > 0 && size.y > 0) *entry = clampTextureSize(size);
}

void Renderer::destroyRenderTexture(RenderTextureId id) { renderTextures_.remove(id); }

glm::ivec2 Renderer::renderTextureSize(RenderTextureId id) const {
  const glm::ivec2* size = renderTextures_.find(id);
  return size ? *size : glm::ivec2(0);
}

RenderFrame Renderer::collectFrame() {
  RenderFrame frame;
  frame.screenSize = screenSize();
  for (Camera* camera : cameras_) {
    camera->renderTexture();
    frame.cameras.push_back(camera->view());
  }
  // The sort has to be stable so that cameras of equal depth keep their order in cameras_, which
  // is the order they were added.
  std::stable_sort(frame.cameras.begin(), frame.cameras.end(),
                   [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });

  for (const MeshRenderer* renderer : meshRenderers_) {
    DrawItem item;
    item.mesh = primitive(renderer->mesh);
    item.model = renderer->transform().localToWorldMatrix();
    item.color = renderer->color;
    item.layer = renderer->object().layer();
    item.transparent = renderer->transparent;
    item.castShadows = renderer->castShadows;
    placeBounds(item, meshes_.bounds(item.mesh));
    frame.items.push_back(item);
  }
  for (RuntimeMesh* mesh : runtimeMeshes_) {
    // triangles() runs the mesh's rebuild hook, so this test also brings the geometry up to date
    // before its bounds are taken below. A mesh left without triangles is not drawn.
    if (mesh->triangles().empty()) continue;
    DrawItem item;
    item.mesh = mesh->meshId();
    item.model = mesh->transform().localToWorldMatrix();
    item.color = mesh->color;
    item.layer = mesh->object().layer();
    item.transparent = mesh->transparent;
    item.castShadows = mesh->castShadows;
    item.unlit = mesh->unlit;
    item.doubleSided = true;
    placeBounds(item, meshes_.bounds(item.mesh));
    frame.items.push_back(item);
  }
  for (const ParticleSystem* system : particleSystems_)
    if (system->particleCount() > 0) frame.particles.push_back({&system->simulation(), system->object().layer()});
  // Only the light added earliest among those enabled counts; when it is removed, the next in the
  // list takes over.
  if (!lights_.empty()) frame.light = lights_.front()->view();
  return frame;
}

void Renderer::render() {
  const float seconds = engine_.clock().deltaTime();
  // A copy (kept between frames): an effect may be switched off by what its owner
  // does in between.
  advancing_.assign(particleSystems_.begin(), particleSystems_.end());
  for (ParticleSystem* system : advancing_) system->advance(seconds);
  // A minimised window has no pixels to draw into.
  const glm::ivec2 screen = screenSize();
  // Collecting happens after the particles have advanced, so the frame shows this step's
  // positions. Skipping it also skips the mesh rebuild hooks, so a run that draws nothing does not
  // pay for them here.
  if (backend_ && screen.x > 0 && screen.y > 0) {
    const RenderFrame frame = collectFrame();
    const auto textureSize = [this](RenderTextureId id) { return renderTextureSize(id); };
    backend_->draw({frame, meshes_, quality_, environment_, textureSize, overlay_.geometry(), atlas_, frame.screenSize});
    ++framesDrawn_;
  }
  // Cleared even when nothing was drawn; otherwise a headless or minimised run would pile up
  // overlay geometry frame after frame.
  overlay_.clear();
}

}  // namespace lamplight
