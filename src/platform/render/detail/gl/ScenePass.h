#pragma once

#include "platform/core/Color.h"
#include "platform/render/DrawItem.h"
#include "platform/render/Environment.h"
#include "platform/render/detail/gl/GlProgram.h"
#include "platform/render/detail/gl/GpuMeshes.h"

#include <glm/mat4x4.hpp>

#include <span>

namespace lamplight::gl {

// How the lit surfaces of one camera look this frame.
struct Lighting {
  glm::vec3 toLight{0.0f, 1.0f, 0.0f};  // unit, towards the sun
  glm::vec3 light{0.0f};                // colour × intensity; zero without a sun
  Environment environment;
  Color fogColor;
  // Shadows: the map's texture (0 for none) and the matrix from world to its texels.
  GLuint shadowMap = 0;
  glm::mat4 shadowMatrix{1.0f};
  float shadowTexel = 0.0f;   // one texel, in the map's 0..1 units
  float shadowOffset = 0.0f;  // metres a surface is pushed out before it is looked up
  bool softShadows = false;
};

// Flat-coloured meshes: lit for cameras, depth only for the shadow map.
class ScenePass {
 public:
  ScenePass();

  // Into the bound framebuffer, with the caller's viewport, depth test and blending.
  void draw(std::span<const DrawItem* const> items, const glm::mat4& view, const glm::mat4& projection,
            const glm::vec3& eye, const Lighting& lighting, GpuMeshes& gpu, const MeshLibrary& meshes);
  void drawDepth(std::span<const DrawItem* const> items, const glm::mat4& lightMatrix, GpuMeshes& gpu,
                 const MeshLibrary& meshes);

 private:
  Program lit_;
  Program depth_;
  struct {
    GLint viewProjection, model, normalMatrix, color, toLight, light, sky, ground, eye, fog, fogColor, shadowMap,
        shadowMatrix, shadowMode, shadowTexel, shadowOffset, unlit;
  } litUniforms_{};
  GLint depthMatrix_ = -1, depthModel_ = -1;
};

}  // namespace lamplight::gl
