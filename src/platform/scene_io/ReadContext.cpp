#include "platform/scene_io/ReadContext.h"

namespace lamplight {

std::string ReadContext::where() const {
  std::string text;
  for (auto& part : path_) text += "/" + part;
  return text.empty() ? "/" : text;
}

void ReadContext::fail(const std::string& problem) const { throw LoadError(file_ + ": " + where() + ": " + problem); }

void ReadContext::defer(std::string path, Binder bind) {
  deferred_.push_back({std::move(path), where(), std::move(bind)});
}

}  // namespace lamplight
