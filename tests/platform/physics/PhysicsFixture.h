/*
 * Shared ground for the physics tests: each test gets its own engine, builds objects in it with
 * one call per shape, and advances it frame by frame. The builders return references to objects
 * the engine made, so a test can go on adding components or moving them. Trigger calls end up as
 * strings in a log component, which lets a test compare the whole sequence at once.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lamplight::test {

// Seconds handed to the engine per frame, so 50 frames make up one second.
constexpr float kStep = 0.02f;

// Writes every trigger call it gets as "enter Other" / "exit Other".
class TriggerLog : public Component {
 public:
  std::vector<std::string> calls;
  void onTriggerEnter(Collider& other) override { calls.push_back("enter " + other.object().name()); }
  void onTriggerExit(Collider& other) override { calls.push_back("exit " + other.object().name()); }
};

using Calls = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
 protected:
  Physics& physics() { return engine.service<Physics>(); }

  Object& object(const std::string& name, const glm::vec3& position, Object* parent = nullptr) {
    Object& made = engine.createObject(name, parent);
    made.transform().setPosition(position);
    return made;
  }
  Object& box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f),
              bool trigger = false) {
    Object& made = object(name, position);
    auto& collider = made.addComponent<BoxCollider>();
    collider.setSize(size);
    collider.setTrigger(trigger);
    return made;
  }
  Object& sphere(const std::string& name, const glm::vec3& position, float radius, bool trigger = false) {
    Object& made = object(name, position);
    auto& collider = made.addComponent<SphereCollider>();
    collider.setRadius(radius);
    collider.setTrigger(trigger);
    return made;
  }
  // A 40 x 1 x 40 slab whose top is at y = 0.
  Object& ground(const PhysicMaterial& material = {}) {
    // Size is the full edge length and the box is centred on its position, so y = -0.5 with height
    // 1 puts the top at 0.
    Object& made = box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    made.getComponent<BoxCollider>()->setMaterial(material);
    return made;
  }
  void steps(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kStep);
  }

  Engine engine;
};

}  // namespace lamplight::test
