#include "platform/anim/Motion.h"

#include "platform/anim/AnimatorParameters.h"

#include <algorithm>
#include <cmath>

namespace lamplight {

Motion::Motion(std::shared_ptr<const Clip> clip) : children_{{std::move(clip), 0.0f}} {}

Motion::Motion(std::string parameter, std::vector<Child> children)
    : parameter_(std::move(parameter)), children_(std::move(children)) {}

bool Motion::loops() const {
  return std::all_of(children_.begin(), children_.end(), [](const Child& c) { return c.clip->loop; });
}

Motion::Blend Motion::weights(const AnimatorParameters& parameters) const {
  auto only = [](const Child& c) { return Blend{{{{c.clip.get(), 1.0f}, {}}}, 1}; };
  if (children_.size() == 1 || parameter_.empty()) return only(children_.front());
  const float value = parameters.getFloat(parameter_);
  if (value <= children_.front().threshold) return only(children_.front());
  if (value >= children_.back().threshold) return only(children_.back());
  auto upper = std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.threshold > value; });
  auto lower = upper - 1;
  const float span = upper->threshold - lower->threshold;
  const float t = span > 0.0f ? (value - lower->threshold) / span : 1.0f;
  return Blend{{{{lower->clip.get(), 1.0f - t}, {upper->clip.get(), t}}}, 2};
}

float Motion::length(const AnimatorParameters& parameters) const {
  float seconds = 0.0f;
  for (const Weighted& w : weights(parameters)) seconds += w.clip->length * w.weight;
  return seconds;
}

namespace {

float clipTime(const Clip& clip, double normalizedTime) {
  if (!clip.loop) return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
  return static_cast<float>(normalizedTime - std::floor(normalizedTime));
}

}  // namespace

Pose Motion::sample(double normalizedTime, const AnimatorParameters& parameters) const {
  const Blend blend = weights(parameters);
  const Weighted& first = blend.clips[0];
  Pose pose = first.clip->sample(clipTime(*first.clip, normalizedTime));
  if (blend.count == 2) {
    const Weighted& second = blend.clips[1];
    pose = blendPoses(pose, second.clip->sample(clipTime(*second.clip, normalizedTime)), second.weight);
  }
  return pose;
}

glm::vec3 Motion::rootVelocity(const AnimatorParameters& parameters) const {
  glm::vec3 velocity{0.0f};
  for (const Weighted& w : weights(parameters)) velocity += w.clip->rootVelocity * w.weight;
  return velocity;
}

float Motion::rootTurnRate(const AnimatorParameters& parameters) const {
  float rate = 0.0f;
  for (const Weighted& w : weights(parameters)) rate += w.clip->rootTurnRate * w.weight;
  return rate;
}

const Clip* Motion::dominant(const AnimatorParameters& parameters) const {
  const Blend blend = weights(parameters);
  return blend.count == 2 && blend.clips[1].weight > blend.clips[0].weight ? blend.clips[1].clip : blend.clips[0].clip;
}

}  // namespace lamplight
