/*
 * Works out which clips of a motion play and how strongly, then derives the pose, length and root
 * motion from that one result. Motion::weights picks the single-clip, line or plane case and
 * returns a Blend; the Blend's methods then need no parameters. A Blend points at its clips
 * without owning them, so the motion's clips must outlive it.
 */
#include "platform/anim/Motion.h"

#include "platform/anim/AnimatorParameters.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace lamplight {

Motion::Motion(std::shared_ptr<const Clip> clip) : children_{{std::move(clip), 0.0f}} {}

Motion::Motion(std::string parameter, std::vector<Child> children)
    : parameter_(std::move(parameter)), children_(std::move(children)) {}

Motion::Motion(std::string parameterX, std::string parameterY, std::vector<Child> children)
    : parameter_(std::move(parameterX)), parameterY_(std::move(parameterY)), children_(std::move(children)) {}

// One clip that plays once makes the whole motion count as not looping.
bool Motion::loops() const {
  return std::all_of(children_.begin(), children_.end(), [](const Child& c) { return c.clip->loop; });
}

Motion::Blend Motion::weights(const AnimatorParameters& parameters) const {
  // Needs at least one child; AnimatorController::state refuses a motion without any.
  if (children_.size() == 1 || parameter_.empty()) return Blend{{{{children_.front().clip.get(), 1.0f}}}, 1};
  if (parameterY_.empty()) return weightsAlong(parameters.getFloat(parameter_));
  return weightsOnPlane({parameters.getFloat(parameter_), parameters.getFloat(parameterY_)});
}

Motion::Blend Motion::weightsAlong(float value) const {
  auto only = [](const Child& c) { return Blend{{{{c.clip.get(), 1.0f}}}, 1}; };
  if (value <= children_.front().threshold) return only(children_.front());
  if (value >= children_.back().threshold) return only(children_.back());
  // The two returns above leave the value strictly between the end thresholds, so a child above it
  // exists and is not the first, and upper - 1 is valid.
  auto upper = std::find_if(children_.begin(), children_.end(), [&](const Child& c) { return c.threshold > value; });
  auto lower = upper - 1;
  const float span = upper->threshold - lower->threshold;
  // With thresholds 0, 2 and 6 and a value of 3, lower is 2 and upper 6, so t is 0.25 and the
  // weights are 0.75 and 0.25.
  const float t = span > 0.0f ? (value - lower->threshold) / span : 1.0f;
  return Blend{{{{lower->clip.get(), 1.0f - t}, {upper->clip.get(), t}}}, 2};
}

// Gradient band interpolation: child i's weight is the least, over every other
// child j, of how far the point still is from j's side of the band between them.
Motion::Blend Motion::weightsOnPlane(glm::vec2 point) const {
  Blend blend;
  float total = 0.0f;
  size_t nearest = 0;
  for (size_t i = 0; i < children_.size(); ++i) {
    const glm::vec2 pi = children_[i].position;
    if (glm::dot(point - pi, point - pi) < glm::dot(point - children_[nearest].position, point - children_[nearest].position))
      nearest = i;
    float weight = 1.0f;
    for (size_t j = 0; j < children_.size() && weight > 0.0f; ++j) {
      if (j == i) continue;
      const glm::vec2 band = children_[j].position - pi;
      // The dot product over the squared band length is how far the point has gone from i to j: 0
      // at i, 1 at j. The clamp keeps points behind i at full weight.
      weight = std::min(weight, std::clamp(1.0f - glm::dot(point - pi, band) / glm::dot(band, band), 0.0f, 1.0f));
    }
    if (weight > 0.0f) {
      blend.clips[blend.count++] = {children_[i].clip.get(), weight};
      total += weight;
    }
  }
  // No child may have any weight left; the nearest then plays alone, which also avoids dividing by
  // zero.
  if (total <= 0.0f) return Blend{{{{children_[nearest].clip.get(), 1.0f}}}, 1};
  // The raw weights need not add to 1. With children at (0,0), (1,0) and (0,1), the point
  // (0.5,0.5) gives each 0.5, a total of 1.5, so each ends at one third.
  for (size_t k = 0; k < blend.count; ++k) blend.clips[k].weight /= total;
  return blend;
}

float Motion::Blend::length() const {
  float seconds = 0.0f;
  // Clips of 1.0 s at weight 0.75 and 0.6 s at 0.25 give a pass of 0.9 s.
  for (const Weighted& w : *this) seconds += w.clip->length * w.weight;
  return seconds;
}

namespace {

float clipTime(const Clip& clip, double normalizedTime) {
  if (!clip.loop) return static_cast<float>(std::clamp(normalizedTime, 0.0, 1.0));
  // Time 2.5 becomes 0.5. Whole passes are removed in double, before the cast, so long playback
  // does not lose precision.
  return static_cast<float>(normalizedTime - std::floor(normalizedTime));
}

}  // namespace

Pose Motion::Blend::sample(double normalizedTime) const {
  Pose pose = clips[0].clip->sample(clipTime(*clips[0].clip, normalizedTime));
  // Each further clip is mixed in by its share of the weight gathered so far.
  float gathered = clips[0].weight;
  // Weights 0.5, 0.3 and 0.2 mix the second clip in by 0.3 / 0.8 = 0.375 and the third by 0.2,
  // which leaves the first its share of 0.5.
  for (size_t k = 1; k < count; ++k) {
    const Weighted& w = clips[k];
    gathered += w.weight;
    pose = blendPoses(pose, w.clip->sample(clipTime(*w.clip, normalizedTime)), w.weight / gathered);
  }
  return pose;
}

glm::vec3 Motion::Blend::rootVelocity() const {
  glm::vec3 velocity{0.0f};
  for (const Weighted& w : *this) velocity += w.clip->rootVelocity * w.weight;
  return velocity;
}

float Motion::Blend::rootTurnRate() const {
  float rate = 0.0f;
  for (const Weighted& w : *this) rate += w.clip->rootTurnRate * w.weight;
  return rate;
}

const Clip* Motion::Blend::dominant() const {
  // On equal weights the earlier clip wins. The blend must hold at least one clip.
  return std::max_element(begin(), end(), [](const Weighted& a, const Weighted& b) { return a.weight < b.weight; })->clip;
}

}  // namespace lamplight
