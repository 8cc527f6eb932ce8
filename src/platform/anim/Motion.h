#pragma once

#include "platform/anim/Clip.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lamplight {

class AnimatorParameters;

// What a state plays: one clip, or a blend tree of clips placed along one float
// parameter. The clips of a tree share normalised time, so footfalls stay in step
// while the blend moves between them.
class Motion {
 public:
  struct Child {
    std::shared_ptr<const Clip> clip;
    float threshold = 0.0f;
  };
  struct Weighted {
    const Clip* clip = nullptr;
    float weight = 0.0f;
  };
  // At most two clips, the neighbours of the parameter's value, weights adding to 1.
  // Kept off the heap: every state is sampled every frame.
  struct Blend {
    std::array<Weighted, 2> clips;
    size_t count = 1;
    const Weighted* begin() const { return clips.data(); }
    const Weighted* end() const { return clips.data() + count; }
  };

  Motion() = default;
  explicit Motion(std::shared_ptr<const Clip> clip);
  // Children in ascending threshold order.
  Motion(std::string parameter, std::vector<Child> children);

  bool empty() const { return children_.empty(); }
  bool loops() const;
  const std::string& parameter() const { return parameter_; }
  const std::vector<Child>& children() const { return children_; }

  Blend weights(const AnimatorParameters& parameters) const;
  // Seconds per pass: the children's lengths blended by weight.
  float length(const AnimatorParameters& parameters) const;
  // Passes counted: a looping clip wraps, a clip that plays once holds its last pose.
  Pose sample(double normalizedTime, const AnimatorParameters& parameters) const;
  glm::vec3 rootVelocity(const AnimatorParameters& parameters) const;
  float rootTurnRate(const AnimatorParameters& parameters) const;
  // The child whose events play: the one with the greatest weight.
  const Clip* dominant(const AnimatorParameters& parameters) const;

 private:
  std::string parameter_;
  std::vector<Child> children_;
};

}  // namespace lamplight
