/*
 * Formats the reading position into error messages and queues references for later binding, saving
 * the JSON path with each because its scopes are gone by the time binding can fail.
 */
#include "platform/scene_io/ReadContext.h"

#include "platform/core/OneLine.h"

namespace lamplight {

LoadError::LoadError(const std::string& message) : std::runtime_error(oneLine(message)) {}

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
