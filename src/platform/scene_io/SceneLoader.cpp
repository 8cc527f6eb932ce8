/*
 * Builds live objects from JSON entries, recursing through children and template uses. The public
 * entry points run inside guarded, which turns a LoadError into a LoadResult; on the way up, the
 * functions that made an object destroy it and rethrow. Objects and fields come first, while
 * references queue up in the ReadContext of the file being read and are bound once that file's
 * tree is complete. A template gets a context of its own, so its errors name its file and its
 * reference paths start at its root.
 */
#include "platform/scene_io/SceneLoader.h"

#include "platform/core/Engine.h"
#include "platform/scene_io/JsonText.h"
#include "platform/scene_io/TypeRegistry.h"

#include <algorithm>

namespace lamplight {
namespace {

// Only template uses count, not child levels. A use at depth 15 still builds its template at depth
// 16; a use found inside that one is refused, which stops a template that contains itself.
constexpr int kMaxTemplateDepth = 16;

constexpr std::string_view kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                            "scale", "components", "children", "template", "overrides"};

bool isObjectKey(std::string_view key) {
  return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) != std::end(kObjectKeys);
}

// Root names may repeat: for "A/B" each root named A is tried until one has a B, and the first hit
// wins.
Object* findInScene(const std::vector<Object*>& roots, std::string_view path) {
  const auto slash = path.find('/');
  for (Object* root : roots) {
    if (root->name() != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return root;
    if (Object* found = root->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

ReadContext::TemplateCheck templateCheck(const Assets& assets) {
  return [&assets](std::string_view name) { return assets.templateExists(name); };
}

// Only LoadError becomes a result; other exceptions pass through to the caller.
template <class Build>
LoadResult guarded(Build build) {
  try {
    return build();
  } catch (const LoadError& e) {
    return {e.what(), {}};
  }
}

}  // namespace

LoadResult SceneLoader::buildFile(const std::string& relativeFile) {
  return guarded([&] {
    ReadContext context(relativeFile, templateCheck(assets_));
    return buildDocument(assets_.readJson(relativeFile), context);
  });
}

LoadResult SceneLoader::buildText(std::string_view text, const std::string& label) {
  return guarded([&] {
    const Json document = parseJsonText(text, label);
    ReadContext context(label, templateCheck(assets_));
    return buildDocument(document, context);
  });
}

LoadResult SceneLoader::buildTemplate(std::string_view name, Object* parent) {
  return guarded([&] {
    if (!assets_.templateExists(name)) throw LoadError("no template named \"" + std::string(name) + "\"");
    return LoadResult{"", {&buildTemplateRoot(name, parent, 0)}};
  });
}

LoadResult SceneLoader::buildEntry(const Json& entry, Object* parent, const std::string& label) {
  return guarded([&] {
    ReadContext context(label, templateCheck(assets_));
    return LoadResult{"", {&buildRoot(entry, parent, context, 0)}};
  });
}

// Objects under a dark parent stay dark by themselves; only a top object that would
// come alive at once has to be held.
Object& SceneLoader::create(const std::string& name, Object* parent) {
  if (!parent || parent->activeInHierarchy()) return engine_.createHeld(name, parent);
  return engine_.createObject(name, parent);
}

LoadResult SceneLoader::buildDocument(const Json& document, ReadContext& context) {
  std::vector<Object*> roots;
  try {
    if (!document.is_object()) context.fail("expected an object with \"objects\"");
    for (auto& [key, value] : document.items()) {
      auto scope = context.at(key);
      if (key != "objects") context.fail("unknown key \"" + key + "\"");
    }
    // In scope before the check, so a missing array is reported at /objects.
    auto scope = context.at("objects");
    if (!document.contains("objects") || !document["objects"].is_array()) context.fail("expected an array of objects");
    const Json& objects = document["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
      auto item = context.at(i);
      // A failed entry has already destroyed its own object, so roots holds just the finished ones
      // for the catch below to remove.
      roots.push_back(&buildObject(objects[i], nullptr, context, 0));
    }
    // Waits for the last root, so an object may refer to one listed after it.
    bindReferences(context, nullptr, roots);
  } catch (const LoadError&) {
    for (Object* root : roots) engine_.destroyImmediate(*root);
    throw;
  }
  return {"", roots};
}

Object& SceneLoader::buildObject(const Json& entry, Object* parent, ReadContext& context, int depth) {
  if (!entry.is_object()) context.fail("expected an object entry, got " + jsonKind(entry));
  // Runs before this entry's object is made, so a misspelt key fails with nothing to clean up
  // here.
  for (auto& [key, value] : entry.items()) {
    auto scope = context.at(key);
    if (!isObjectKey(key)) context.fail("unknown key \"" + key + "\" of an object");
    if (key == "overrides" && !entry.contains("template")) context.fail("overrides belong to a template use");
  }
  if (entry.contains("template")) return buildTemplateUse(entry, parent, context, depth);
  std::string name;
  {
    auto scope = context.at("name");
    if (!entry.contains("name")) context.fail("an object needs a name");
    readField(entry["name"], name, context);
  }
  Object& object = create(name, parent);
  // A failing child destroys itself and rethrows; each level above then does the same for its own
  // object.
  try {
    applyObjectKeys(object, entry, context, depth);
  } catch (const LoadError&) {
    engine_.destroyImmediate(object);
    throw;
  }
  return object;
}

Object& SceneLoader::buildTemplateUse(const Json& entry, Object* parent, ReadContext& context, int depth) {
  std::string name;
  {
    auto scope = context.at("template");
    readField(entry["template"], name, context);
    if (!assets_.templateExists(name)) context.fail("no template named \"" + name + "\"");
    if (depth >= kMaxTemplateDepth) context.fail("templates nested too deep (does a template use itself?)");
  }
  // The template is complete, with its own references bound, before the entry is applied. The
  // entry's keys and overrides are then read in the outer context, so their references are paths
  // of the file that uses the template and take the place of those the template set.
  Object& root = buildTemplateRoot(name, parent, depth + 1);
  try {
    // Components and children given here are added to those of the template, not swapped for them.
    applyObjectKeys(root, entry, context, depth);
    if (entry.contains("overrides")) {
      auto scope = context.at("overrides");
      applyOverrides(root, entry["overrides"], context);
    }
  } catch (const LoadError&) {
    engine_.destroyImmediate(root);
    throw;
  }
  return root;
}

Object& SceneLoader::buildTemplateRoot(std::string_view name, Object* parent, int depth) {
  ReadContext context(Assets::templateFile(name), templateCheck(assets_));
  const Json& document = assets_.templateJson(name);
  if (document.is_object() && document.contains("template"))
    context.fail("a template file holds one plain object, not another template use");
  return buildRoot(document, parent, context, depth);
}

Object& SceneLoader::buildRoot(const Json& entry, Object* parent, ReadContext& context, int depth) {
  Object& root = buildObject(entry, parent, context, depth);
  try {
    bindReferences(context, &root, {});
  } catch (const LoadError&) {
    engine_.destroyImmediate(root);
    throw;
  }
  return root;
}

void SceneLoader::applyObjectKeys(Object& object, const Json& entry, ReadContext& context, int depth) {
  // nlohmann::json iterates keys in sorted order, whatever the file says: active is applied first,
  // and children are built before the parent's components. template and overrides have no branch,
  // as buildTemplateUse deals with them.
  for (auto& [key, value] : entry.items()) {
    auto scope = context.at(key);
    if (key == "name") {
      std::string name;
      readField(value, name, context);
      object.setName(name);
    } else if (key == "tag") {
      std::string tag;
      readField(value, tag, context);
      if (!assets_.tagExists(tag)) context.fail("unknown tag \"" + tag + "\" (tags are listed in build.json)");
      object.setTag(tag);
    } else if (key == "layer") {
      std::string layerName;
      readField(value, layerName, context);
      auto layer = Layers::byName(layerName);
      if (!layer) context.fail("unknown layer \"" + layerName + "\"");
      object.setLayer(*layer);
    } else if (key == "active") {
      bool active = true;
      readField(value, active, context);
      object.setActive(active);
    } else if (key == "position") {
      glm::vec3 position;
      readField(value, position, context);
      object.transform().setLocalPosition(position);
    } else if (key == "rotation") {
      glm::quat rotation;
      readField(value, rotation, context);
      object.transform().setLocalRotation(rotation);
    } else if (key == "scale") {
      glm::vec3 scale;
      readField(value, scale, context);
      object.transform().setLocalScale(scale);
    } else if (key == "components") {
      addComponents(object, value, context);
    } else if (key == "children") {
      if (!value.is_array()) context.fail("expected an array of objects");
      for (size_t i = 0; i < value.size(); ++i) {
        auto item = context.at(i);
        // depth is passed on unchanged, since a child is not a further template level.
        buildObject(value[i], &object, context, depth);
      }
    }
  }
}

void SceneLoader::addComponents(Object& object, const Json& list, ReadContext& context) {
  if (!list.is_array()) context.fail("expected an array of components");
  for (size_t i = 0; i < list.size(); ++i) {
    auto item = context.at(i);
    const Json& entry = list[i];
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      context.fail("a component needs a \"type\"");
    const std::string type = entry["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::global().find(type);
    if (!info || !info->create) {
      auto scope = context.at("type");
      context.fail("unknown component type \"" + type + "\"");
    }
    // Attached before its fields are read, so on an error it is left half filled; buildObject or
    // buildTemplateUse then destroys the object that holds it.
    Component& component = object.addComponent(info->create(), info->hooks);
    // type and enabled are the loader's own keys; naming them as reserved keeps readFields from
    // refusing them.
    readFields(*info, info->self(component), entry, context, {"type", "enabled"});
    if (entry.contains("enabled")) {
      auto scope = context.at("enabled");
      bool enabled = true;
      readField(entry["enabled"], enabled, context);
      component.setEnabled(enabled);
    }
  }
}

void SceneLoader::applyOverrides(Object& root, const Json& overrides, ReadContext& context) {
  if (!overrides.is_object()) context.fail("expected an object of \"Child/Path/Type\": {fields}");
  for (auto& [key, fields] : overrides.items()) {
    auto scope = context.at(key);
    // "Panel/Button/Image" gives the path "Panel/Button" and the type "Image"; a bare "Image"
    // means a component of the template's root.
    const auto slash = key.rfind('/');
    const std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
    const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
    Object* target = path.empty() ? &root : root.find(path);
    if (!target) context.fail("the template has no object \"" + path + "\"");
    const TypeInfo* info = TypeRegistry::global().find(type);
    // Matches by registry entry; when info is null nothing matches, so the error below covers an
    // unknown type as well as a missing component. The loop has no break: of several matches the
    // last is taken.
    Component* component = nullptr;
    for (auto& c : target->components())
      if (info && TypeRegistry::global().find(*c) == info) component = c.get();
    if (!component) context.fail("object \"" + target->path() + "\" has no component \"" + type + "\"");
    // Nothing is reserved here, so enabled is not handled as it is in addComponents.
    readFields(*info, info->self(*component), fields, context);
  }
}

void SceneLoader::bindReferences(ReadContext& context, Object* templateRoot, const std::vector<Object*>& sceneRoots) {
  for (auto& deferred : context.deferred()) {
    Object* target = nullptr;
    // Both "" and "." mean the template's root; a scene has no such shorthand, as its paths begin
    // with a root's name.
    if (templateRoot) target = deferred.path.empty() || deferred.path == "." ? templateRoot : templateRoot->find(deferred.path);
    else target = findInScene(sceneRoots, deferred.path);
    // The scopes around the field have been left by now, so the message uses the path saved by
    // defer instead of going through context.fail.
    if (!target) throw LoadError(context.file() + ": " + deferred.where + ": no object at \"" + deferred.path + "\"");
    const std::string problem = deferred.bind(target);
    if (!problem.empty()) throw LoadError(context.file() + ": " + deferred.where + ": " + problem);
  }
  // Binders hold addresses of fields; emptying the queue ensures none runs twice.
  context.deferred().clear();
}

}  // namespace lamplight
