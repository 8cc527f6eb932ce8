#pragma once

#include "platform/core/Engine.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include <random>
#include <string>
#include <vector>

namespace lamplight::bench {

inline constexpr float kHalfLevel = 30.0f;

struct Box {
  glm::vec3 center;
  glm::vec3 halfExtents;
  glm::quat rotation{1, 0, 0, 0};
};

// A 60 x 60 m level: the floor, four boundary walls and 36 crates, walls and pillars,
// a third of them turned, laid out the same way every run.
inline std::vector<Box> levelBoxes() {
  std::vector<Box> boxes{{{0, -0.25f, 0}, {kHalfLevel, 0.25f, kHalfLevel}}};
  for (const float side : {-1.0f, 1.0f}) {
    boxes.push_back({{side * kHalfLevel, 1.5f, 0}, {0.25f, 1.5f, kHalfLevel}});
    boxes.push_back({{0, 1.5f, side * kHalfLevel}, {kHalfLevel, 1.5f, 0.25f}});
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-kHalfLevel + 4, kHalfLevel - 4);
  std::uniform_real_distribution<float> size(0.5f, 3.0f);
  std::uniform_real_distribution<float> height(0.3f, 3.0f);
  std::uniform_real_distribution<float> turn(0.0f, 90.0f);
  for (int i = 0; i < 36; ++i) {
    const float h = height(random);
    const glm::quat rotation =
        i % 3 == 0 ? glm::angleAxis(glm::radians(turn(random)), glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    boxes.push_back({{place(random), h / 2, place(random)}, {size(random), h / 2, size(random)}, rotation});
  }
  return boxes;
}

inline NavGeometry level() {
  NavGeometry geometry;
  for (const Box& box : levelBoxes()) geometry.addBox(box.center, box.halfExtents, box.rotation);
  return geometry;
}

// The level as box colliders under `root`, whose surface builds it when the root is
// activated, as a level of the game does.
inline void addLevel(Object& root) {
  root.addComponent<NavMeshSurface>();
  int n = 0;
  for (const Box& box : levelBoxes()) {
    Object& block = root.engine().createObject("Block" + std::to_string(n++), &root);
    block.transform().setPositionAndRotation(box.center, box.rotation);
    block.addComponent<BoxCollider>().size = 2.0f * box.halfExtents;
  }
}

}  // namespace lamplight::bench
