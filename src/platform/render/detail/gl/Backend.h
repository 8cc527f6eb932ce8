#pragma once

#include "platform/render/Environment.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PainterAtlas.h"
#include "platform/render/PainterGeometry.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/detail/gl/GpuMeshes.h"
#include "platform/render/detail/gl/PainterPass.h"
#include "platform/render/detail/gl/ParticlePass.h"
#include "platform/render/detail/gl/RenderTarget.h"
#include "platform/render/detail/gl/RenderTextures.h"
#include "platform/render/detail/gl/ScenePass.h"
#include "platform/render/detail/gl/SkyPass.h"

#include <memory>

namespace lamplight::gl {

// Everything one frame is drawn from.
struct FrameInput {
  const RenderFrame& frame;
  const MeshLibrary& meshes;
  const QualitySettings& quality;
  const Environment& environment;
  RenderTextures::SizeOf renderTextureSize;
  const PainterGeometry& overlay;
  PainterAtlas& atlas;
  glm::ivec2 windowSize;
};

// The GL side of the renderer. Needs the window's context current from construction
// to destruction.
class Backend {
 public:
  // Throws std::runtime_error when a shader does not build on this driver.
  Backend();

  // The shadow map, then every camera into its destination, then the overlay over
  // the window's own framebuffer.
  void draw(const FrameInput& input);

 private:
  struct Destination {
    GLuint framebuffer = 0;
    glm::ivec2 size{0};
  };

  Lighting prepareLighting(const FrameInput& input);
  void drawShadowMap(const FrameInput& input, const CameraView& focus, const LightView& light, Lighting& lighting);
  GLuint windowFramebuffer(const FrameInput& input);
  void drawCamera(const FrameInput& input, const CameraView& camera, const Destination& destination,
                  const Lighting& lighting);

  GpuMeshes meshes_;
  RenderTextures renderTextures_;
  ScenePass scene_;
  SkyPass sky_;
  ParticlePass particles_;
  PainterPass painter_;
  std::unique_ptr<ShadowMap> shadowMap_;
  std::unique_ptr<RenderTarget> multisampled_;  // the window's cameras draw here with MSAA on
  std::vector<const DrawItem*> opaque_, transparent_, casters_;
  std::vector<const ParticleSimulation*> effects_;
};

}  // namespace lamplight::gl
