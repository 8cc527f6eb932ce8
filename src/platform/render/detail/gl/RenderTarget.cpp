/*
 * Allocates the offscreen surfaces that get drawn into: a colour and depth target, multisampled or
 * not, and a depth-only shadow map. Both constructors bind their framebuffer, attach storage,
 * check the result and then bind framebuffer 0, so a caller has to bind its own destination again
 * afterwards. A multisampled target has no texture to sample; its colour gets out through
 * resolveInto.
 */
#include "platform/render/detail/gl/RenderTarget.h"

#include "platform/core/Log.h"

#include <glm/common.hpp>

#include <algorithm>

namespace lamplight::gl {
namespace {

// Looks at whichever framebuffer is bound, so it has to run before the constructors unbind theirs.
// An incomplete one is only logged; the object is still built.
void checkComplete(const char* what) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) log::error("{} framebuffer incomplete: 0x{:x}", what, status);
}

}  // namespace

RenderTarget::RenderTarget(glm::ivec2 size, int samples)
    : size_(glm::max(size, glm::ivec2(1))), samples_(samples), framebuffer_(makeFramebuffer()),
      depth_(makeRenderbuffer()) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  if (samples_ > 0) {
    color_ = makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, color_.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size_.x, size_.y);
    // The cast comes first so that the product is worked out in size_t, not int: 1920 by 1080 at 4
    // bytes and 4 samples is 33,177,600.
    color_.holds(static_cast<size_t>(size_.x) * size_.y * 4 * samples_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_.get());
  } else {
    texture_ = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    texture_.holds(static_cast<size_t>(size_.x) * size_.y * 4);
    // Only level 0 exists, so the default minifying filter, which wants mipmaps, would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_.get(), 0);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
  // Zero samples gives plain single-sampled storage, so one call serves both branches. The count
  // has to match the colour attachment or the framebuffer is incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size_.x, size_.y);
  depth_.holds(static_cast<size_t>(size_.x) * size_.y * 4 * std::max(samples_, 1));
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
  checkComplete("render target");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::resolveInto(GLuint destination) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
  // Both rectangles have the same size, as resolving a multisampled source needs, so nothing is
  // scaled.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::ShadowMap(int size) : size_(size), framebuffer_(makeFramebuffer()), texture_(makeTexture()) {
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  texture_.holds(static_cast<size_t>(size_) * size_ * 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Replaces the default mipmapped filter, for which this single-level texture would be
  // incomplete.
  setFiltered(false);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_.get(), 0);
  // Nothing is attached for colour, so this framebuffer is told to neither draw nor read any.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  checkComplete("shadow map");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::setFiltered(bool filtered) {
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  glBindTexture(GL_TEXTURE_2D, texture_.get());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace lamplight::gl

