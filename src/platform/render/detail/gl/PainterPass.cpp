/*
 * Draws the painter's quads in batches, with one shader handling boxes, circles, glyphs and images
 * according to the mode stored in each vertex. draw() first brings the atlas texture and the
 * shared index buffer up to date, then uploads the vertices and issues one call per batch. Texture
 * unit 0 holds the atlas and unit 1 the batch's image. Framebuffer, viewport, blending and depth
 * state are left as the caller set them.
 */
#include "platform/render/detail/gl/PainterPass.h"

#include <cstddef>
#include <vector>

namespace lamplight::gl {
namespace {

// Positions are pixels with the origin at the top left, so y is flipped on the way to clip space.
// On an 800 by 600 screen (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1). The unflipped
// pixel position also goes to the fragment stage, which tests it against the clip rectangle.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aMode;
layout(location = 6) in vec4 aClip;
uniform vec2 uScreen;
out vec2 vScreen;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vMode;
out vec4 vClip;
void main() {
  vScreen = aPosition;
  vLocal = aLocal;
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vMode = aMode;
  vClip = aClip;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Shapes are distance fields evaluated per pixel, so edges stay one pixel soft at
// any size and rotation.
constexpr const char* kFragment = R"(
in vec2 vScreen;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vMode;
in vec4 vClip;
uniform vec2 uAtlasSize;
uniform sampler2D uAtlas;
uniform sampler2D uImage;
out vec4 fragColor;

float band(float d, float width) {
  float inside = clamp(0.5 - d, 0.0, 1.0);
  return width > 0.0 ? inside * clamp(0.5 + d + width, 0.0, 1.0) : inside;
}

float filled(vec2 extent) {
  int method = int(vMode.y + 0.5);
  float amount = vMode.z;
  if (method == 1) return (vLocal.x + extent.x) / max(2.0 * extent.x, 0.0001) <= amount ? 1.0 : 0.0;
  if (method == 2) {
    // Clockwise from the top; screen y points down.
    float turn = atan(vLocal.x, -vLocal.y) / 6.28318530718;
    if (turn < 0.0) turn += 1.0;
    return turn <= amount ? 1.0 : 0.0;
  }
  return 1.0;
}

void main() {
  if (vScreen.x < vClip.x || vScreen.y < vClip.y || vScreen.x >= vClip.z || vScreen.y >= vClip.w) discard;
  int kind = int(vMode.x + 0.5);
  vec4 color = vColor;
  float alpha = 1.0;
  if (kind == 0) {
    vec2 q = abs(vLocal) - (vShape.xy - vShape.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    alpha = band(d, vShape.w);
  } else if (kind == 1) {
    alpha = band(length(vLocal) - vShape.z, vShape.w);
  } else if (kind == 2) {
    float field = texture(uAtlas, vUv / uAtlasSize).r;
    float edge = 128.0 / 255.0;
    float soft = max(fwidth(field), 0.0001) * 0.7;
    alpha = smoothstep(edge - soft, edge + soft, field);
  } else {
    color *= texture(uImage, vUv);
  }
  alpha *= filled(vShape.xy);
  if (alpha * color.a <= 0.0) discard;
  fragColor = vec4(color.rgb, color.a * alpha);
}
)";

// Describes one field of PainterVertex. GL ties the attribute to the array buffer bound at the
// time of the call, so the vertex buffer must be bound first.
void attribute(GLuint index, GLint size, GLenum type, bool normalized, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, sizeof(PainterVertex),
                        reinterpret_cast<const void*>(offset));
}

// Acts on the texture bound to the active unit. The default minifying filter expects mipmaps, and
// a texture with only level 0 would be incomplete under it.
void setLinearClamp() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// The element buffer binding is stored in the vertex array, so growIndices() and draw() reach the
// index buffer by binding the vertex array alone.
PainterPass::PainterPass()
    : program_("painter", kVertex, kFragment), vao_(makeVertexArray()), vertices_(makeBuffer()),
      indices_(makeBuffer()), atlas_(makeTexture()), white_(makeTexture()) {
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
  attribute(0, 2, GL_FLOAT, false, offsetof(PainterVertex, position));
  attribute(1, 2, GL_FLOAT, false, offsetof(PainterVertex, local));
  attribute(2, 2, GL_FLOAT, false, offsetof(PainterVertex, uv));
  // Four bytes normalised to floats, so 255 reaches the shader as 1.0.
  attribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(PainterVertex, color));
  attribute(4, 4, GL_FLOAT, false, offsetof(PainterVertex, shape));
  attribute(5, 4, GL_FLOAT, false, offsetof(PainterVertex, mode));
  attribute(6, 4, GL_FLOAT, false, offsetof(PainterVertex, clip));
  glBindVertexArray(0);

  // Multiplying by white leaves the vertex colour unchanged, so a batch with no image still draws
  // in its plain colour.
  const uint32_t white = 0xffffffffu;
  glBindTexture(GL_TEXTURE_2D, white_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
  white_.holds(4);
  setLinearClamp();

  screen_ = program_.uniform("uScreen");
  atlasSizeUniform_ = program_.uniform("uAtlasSize");
  atlasSampler_ = program_.uniform("uAtlas");
  imageSampler_ = program_.uniform("uImage");
}

void PainterPass::syncAtlas(PainterAtlas& atlas) {
  // The stored revision starts at the largest 64-bit value, so an atlas counting up from a low
  // number is uploaded on the first draw.
  if (atlas.revision() == atlasRevision_) return;
  // New glyphs are rare after start-up, so the whole atlas goes up again.
  glBindTexture(GL_TEXTURE_2D, atlas_.get());
  // Rows are one byte per pixel with no padding. Under the default alignment of 4, a width of 5
  // would be read as 8 bytes a row and the glyphs would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  atlas_.holds(static_cast<size_t>(atlas.width()) * atlas.height());
  // Back to GL's default, since this setting is global and would affect other uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  setLinearClamp();
  atlasRevision_ = atlas.revision();
  // The shader divides glyph coordinates, given in atlas pixels, by this size, so it must change
  // together with the texture.
  atlasSize_ = {atlas.width(), atlas.height()};
}

// The index pattern is the same for every quad, so the buffer is rebuilt only when more quads
// arrive than it covers. Asking for 100 fills it for 150, which is 900 indices.
void PainterPass::growIndices(size_t quads) {
  if (quads <= indexedQuads_) return;
  indexedQuads_ = quads + quads / 2;
  std::vector<uint32_t> indices;
  indices.reserve(indexedQuads_ * 6);
  // Two triangles share the diagonal from corner 0 to corner 2. Quad 1 gives 4, 5, 6, 4, 6, 7.
  for (uint32_t q = 0; q < indexedQuads_; ++q)
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
  // Binding the vertex array makes indices_ the element buffer; without it the data would go to
  // whichever vertex array was bound before.
  glBindVertexArray(vao_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  indices_.holds(indices.size() * sizeof(uint32_t));
}

// Expects four vertices per quad, in batch order. Batches are drawn in the order recorded, so
// later ones land on top.
void PainterPass::draw(const PainterGeometry& geometry, PainterAtlas& atlas, glm::ivec2 screen,
                       const TextureOf& textureOf) {
  if (geometry.batches.empty()) return;
  // Has to run before the atlas size uniform is set below, because it may change atlasSize_.
  syncAtlas(atlas);
  growIndices(geometry.vertices.size() / 4);
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
  // Orphaned each frame, so the driver never waits for last frame's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(PainterVertex)),
               geometry.vertices.data(), GL_STREAM_DRAW);
  vertices_.holds(geometry.vertices.size() * sizeof(PainterVertex));

  program_.use();
  glUniform2f(screen_, float(screen.x), float(screen.y));
  glUniform2f(atlasSizeUniform_, float(atlasSize_.x), float(atlasSize_.y));
  glUniform1i(atlasSampler_, 0);
  glUniform1i(imageSampler_, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_.get());
  for (const PainterBatch& batch : geometry.batches) {
    // The callback is asked only for batches that name an image. If it returns 0, the white texel
    // is bound instead.
    const GLuint image = batch.image ? textureOf(batch.image) : 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, image ? image : white_.get());
    // The offset is in bytes. A batch of 3 quads starting at quad 10 draws 18 indices from byte
    // 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(uint32_t)));
  }
  // Leaves unit 0 active, so texture binds made after this pass do not land on the image unit.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace lamplight::gl
