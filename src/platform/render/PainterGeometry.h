#pragma once

#include "platform/render/Ids.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace lamplight {

// What the painter hands the renderer: four vertices per quad, and runs of quads
// that share one image.
enum class PaintKind : int { Box = 0, Disc = 1, Field = 2, Image = 3 };

struct PainterVertex {
  glm::vec2 position{0.0f};  // screen pixels, y down
  glm::vec2 local{0.0f};     // pixels from the shape's centre in its unturned frame
  glm::vec2 uv{0.0f};        // atlas texels, or 0..1 across an image
  uint32_t color = 0;        // RGBA, 8 bits each, red in the lowest byte
  glm::vec4 shape{0.0f};     // half width, half height, corner radius, outline width
  glm::vec4 mode{0.0f};      // kind, fill method, fill amount, 0
  glm::vec4 clip{0.0f};      // x0, y0, x1, y1 in screen pixels
};

struct PainterBatch {
  size_t firstQuad = 0;
  size_t quadCount = 0;
  RenderTextureId image;  // empty when no quad of the run shows an image
};

struct PainterGeometry {
  std::vector<PainterVertex> vertices;
  std::vector<PainterBatch> batches;
};

}  // namespace lamplight
