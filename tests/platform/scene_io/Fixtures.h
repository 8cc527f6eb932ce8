/*
 * Supplies the component types that the scene tests name in their JSON. Each type's describe ties
 * the names used in scene text to members and operations, and registerFixtureTypes puts the types
 * in the global registry, which has to happen before a scene that mentions them is loaded.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene_io/TypeRegistry.h"

#include <string>
#include <vector>

namespace lamplight::test {

enum class Mood { calm, alert, chase };
// The argument only selects the overload. The loader test expects an unknown mood to be answered
// with these names in this order.
constexpr std::array<EnumName<Mood>, 3> enumNames(Mood) {
  return {{{"calm", Mood::calm}, {"alert", Mood::alert}, {"chase", Mood::chase}}};
}

struct Tuning {
  float speed = 1.0f;
  std::vector<int> steps;
  static void describe(Describer<Tuning>& d) { d.field("speed", &Tuning::speed).field("steps", &Tuning::steps); }
};

// One field of every kind the loader fills.
class Everything : public Component {
 public:
  bool flag = false;
  int count = 0;
  float ratio = 0.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  Color tint;
  Mood mood = Mood::calm;
  LayerMask mask;
  Key key = Key::None;
  Ref<Object> target;
  Ref<Transform> anchor;
  std::vector<Ref<Object>> points;
  std::array<float, 2> pair{};
  Tuning tuning;
  TemplateName spawn;
  // -1 means awake has not run, which sets it apart from a component that woke with the default
  // count of 0.
  int awokenWithCount = -1;

  void awake() override { awokenWithCount = count; }
  void Bump() { ++count; }
  void Add(int n) { count += n; }

  // awokenWithCount is left out on purpose of these lists' meaning: it is written by awake, not
  // filled from a scene.
  static void describe(Describer<Everything>& d) {
    d.field("flag", &Everything::flag).field("count", &Everything::count).field("ratio", &Everything::ratio);
    d.field("label", &Everything::label).field("offset", &Everything::offset).field("tint", &Everything::tint);
    d.field("mood", &Everything::mood).field("mask", &Everything::mask).field("key", &Everything::key);
    d.field("target", &Everything::target).field("anchor", &Everything::anchor).field("points", &Everything::points);
    d.field("pair", &Everything::pair).field("tuning", &Everything::tuning).field("spawn", &Everything::spawn);
    d.operation("Bump", &Everything::Bump).operation("Add", &Everything::Add);
  }
};

class Follower : public Component {
 public:
  Ref<Everything> leader;
  static void describe(Describer<Follower>& d) { d.field("leader", &Follower::leader); }
};

class Survivor : public Component {
 public:
  // Shared by all engines in the process, so a test that counts awakes must set it to 0 first.
  static inline int awakes = 0;
  void awake() override {
    ++awakes;
    engine().dontDestroyOnLoad(object());
  }
  static void describe(Describer<Survivor>&) {}
};

inline void registerFixtureTypes() {
  auto& registry = TypeRegistry::global();
  registry.add<Everything>("Everything");
  registry.add<Follower>("Follower");
  registry.add<Survivor>("Survivor");
}

}  // namespace lamplight::test
