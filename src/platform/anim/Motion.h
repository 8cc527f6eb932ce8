#pragma once

#include "platform/anim/Clip.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lamplight {

class AnimatorParameters;

// What a state plays: one clip, or a blend tree of clips placed along one float
// parameter or on the plane of two. The clips of a tree share normalised time, so
// footfalls stay in step while the blend moves between them.
class Motion {
 public:
  // Children of a two-parameter tree; more would not read any better.
  static constexpr size_t kMaxChildren = 9;

  struct Child {
    std::shared_ptr<const Clip> clip;
    float threshold = 0.0f;     // one-parameter trees
    glm::vec2 position{0.0f};   // two-parameter trees
  };
  struct Weighted {
    const Clip* clip = nullptr;
    float weight = 0.0f;
  };
  // The clips that play and their weights, adding to 1. Kept off the heap: every
  // state is sampled every frame. Worked out once per step and read for everything
  // the step needs, as finding the parameters by name is most of the cost.
  struct Blend {
    std::array<Weighted, kMaxChildren> clips;
    size_t count = 0;
    const Weighted* begin() const { return clips.data(); }
    const Weighted* end() const { return clips.data() + count; }

    // Seconds per pass: the clips' lengths blended by weight.
    float length() const;
    // Passes counted: a looping clip wraps, a clip that plays once holds its last pose.
    Pose sample(double normalizedTime) const;
    glm::vec3 rootVelocity() const;
    float rootTurnRate() const;
    // The clip whose events play: the one with the greatest weight.
    const Clip* dominant() const;
  };

  Motion() = default;
  explicit Motion(std::shared_ptr<const Clip> clip);
  // Children in ascending threshold order.
  Motion(std::string parameter, std::vector<Child> children);
  // Children placed at (x, y) positions of the two parameters' values, weighted by
  // gradient bands: a child has full weight at its own position and none at or
  // beyond any other child's.
  Motion(std::string parameterX, std::string parameterY, std::vector<Child> children);

  bool empty() const { return children_.empty(); }
  bool loops() const;
  // The blend parameters (empty for a single clip; y empty for one parameter).
  const std::string& parameter() const { return parameter_; }
  const std::string& parameterY() const { return parameterY_; }
  const std::vector<Child>& children() const { return children_; }

  Blend weights(const AnimatorParameters& parameters) const;

 private:
  Blend weightsAlong(float value) const;
  Blend weightsOnPlane(glm::vec2 point) const;

  std::string parameter_;
  std::string parameterY_;
  std::vector<Child> children_;
};

}  // namespace lamplight
