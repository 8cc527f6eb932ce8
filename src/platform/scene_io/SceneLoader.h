#pragma once

#include "platform/scene_io/Assets.h"

#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

class Engine;
class Object;

// What a load gave: the new roots (held, not yet awake) or one error line naming the
// file, the JSON path and the problem. A failed load leaves no object behind.
struct LoadResult {
  std::string error;
  std::vector<Object*> roots;
  bool ok() const { return error.empty(); }
};

// Builds objects from scene and template files. Every object is created held: no
// hook runs until the caller releases the roots (Engine::release), by which time
// every field is filled and every reference bound.
//
// Object entry: {"name", "tag", "layer", "active", "position", "rotation" (Euler
// degrees), "scale", "components": [{"type": ..., "enabled": ..., fields...}],
// "children": [...]}, or a template use: {"template": "Name", the same keys to
// override the template root's, "overrides": {"Child/Path/Type": {fields...}}}.
// References are object paths: from the scene's roots in a scene file, from the
// template's root ("" for the root itself) in a template file.
class SceneLoader {
 public:
  SceneLoader(Engine& engine, const Assets& assets) : engine_(engine), assets_(assets) {}

  LoadResult buildFile(const std::string& relativeFile);
  LoadResult buildText(std::string_view text, const std::string& label);
  // One held root under `parent` (or at the top).
  LoadResult buildTemplate(std::string_view name, Object* parent);
  // The same from an object entry held in memory (content generated from another
  // format): its references are relative to its root, as in a template file, and its
  // errors name `label` as their file.
  LoadResult buildEntry(const Json& entry, Object* parent, const std::string& label);

 private:
  LoadResult buildDocument(const Json& document, ReadContext& context);
  Object& buildObject(const Json& entry, Object* parent, ReadContext& context, int depth);
  Object& buildTemplateUse(const Json& entry, Object* parent, ReadContext& context, int depth);
  Object& buildTemplateRoot(std::string_view name, Object* parent, int depth);
  Object& buildRoot(const Json& entry, Object* parent, ReadContext& context, int depth);
  void applyObjectKeys(Object& object, const Json& entry, ReadContext& context, int depth);
  void addComponents(Object& object, const Json& list, ReadContext& context);
  void applyOverrides(Object& root, const Json& overrides, ReadContext& context);
  // A template's references are relative to its root; a scene's start at its roots.
  void bindReferences(ReadContext& context, Object* templateRoot, const std::vector<Object*>& sceneRoots);
  Object& create(const std::string& name, Object* parent);

  Engine& engine_;
  const Assets& assets_;
};

}  // namespace lamplight
