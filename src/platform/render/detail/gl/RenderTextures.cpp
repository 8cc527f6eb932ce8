/*
 * Keeps one single-sampled target per render texture in a slot found by the id's index, and
 * compares the whole id so that a slot made for one id is not shown for another. A target is made
 * or remade by get, only looked up by texture, and freed by sweep once its size reads as zero.
 */
#include "platform/render/detail/gl/RenderTextures.h"

namespace lamplight::gl {

RenderTarget* RenderTextures::get(RenderTextureId id, const SizeOf& sizeOf) {
  const glm::ivec2 size = sizeOf(id);
  if (size.x <= 0 || size.y <= 0) return nullptr;
  if (id.index >= slots_.size()) slots_.resize(id.index + 1);
  Slot& slot = slots_[id.index];
  if (slot.id != id || !slot.target || slot.target->size() != size) {
    slot.target = std::make_unique<RenderTarget>(size, 0);
    slot.id = id;
    // A texture shown before its camera first draws reads as clear, not as garbage.
    glBindFramebuffer(GL_FRAMEBUFFER, slot.target->framebuffer());
    // A scissor box would limit the clear too. The test stays off and this framebuffer stays bound
    // on return.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  return slot.target.get();
}

GLuint RenderTextures::texture(RenderTextureId id) const {
  if (id.index >= slots_.size()) return 0;
  const Slot& slot = slots_[id.index];
  return slot.id == id && slot.target ? slot.target->texture() : 0;
}

void RenderTextures::sweep(const SizeOf& sizeOf) {
  for (Slot& slot : slots_)
    if (slot.target && sizeOf(slot.id) == glm::ivec2(0)) slot = {};
}

}  // namespace lamplight::gl
