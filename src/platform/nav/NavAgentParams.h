#pragma once

namespace lamplight {

// How one crowd agent moves. Radius and height are the agent's own, for avoidance; the
// mesh is built for the largest agent that walks it.
struct NavAgentParams {
  float speed = 3.5f;           // m/s
  float angularSpeed = 120.0f;  // degrees per second the facing turns toward the motion
  float acceleration = 8.0f;    // m/s², also the braking rate
  float stoppingDistance = 0.0f;
  float radius = 0.4f;
  float height = 1.8f;
  // Slows down on the approach so as to halt at the stopping distance; off, the agent
  // keeps its speed up to there (as a patrol passing its points does) and halts at once.
  bool autoBraking = true;

  friend bool operator==(const NavAgentParams&, const NavAgentParams&) = default;
};

}  // namespace lamplight
