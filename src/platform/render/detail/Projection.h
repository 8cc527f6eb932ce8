#pragma once

#include "platform/render/CameraView.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace lamplight {

// Camera maths without GL, so headless runs project the same way the window does.
// Screen points are pixels of the destination (window or render texture) from its
// top-left corner, y down; their z is the distance in front of the camera along its
// forward axis (negative behind it).

// The camera's viewport in destination pixels: x, y from the top-left, width, height.
glm::vec4 viewportPixels(const CameraView& camera, glm::ivec2 destinationSize);

// World to GL eye space: the engine's +z forward becomes GL's -z.
glm::mat4 viewMatrix(const CameraView& camera);
glm::mat4 projectionMatrix(const CameraView& camera, float aspect);

glm::vec3 worldToScreen(const CameraView& camera, glm::ivec2 destinationSize, const glm::vec3& world);
glm::vec3 screenToWorld(const CameraView& camera, glm::ivec2 destinationSize, const glm::vec3& screen);

}  // namespace lamplight
