/*
 * Builds the pieces of the sandbox's screens in code. widget and its centred form box create a
 * child object with its RectTransform, while label and panel add a Text or an Image to an object
 * that exists already. A caller therefore makes the object first and dresses it afterwards, and
 * can adjust further through the returned reference.
 */
#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>

// Small builders for the sandbox's own screens (ads, banners, the review dialog).
namespace lamplight::sandbox {

inline Object& widget(Engine& engine, const std::string& name, Object& parent, glm::vec2 anchorMin,
                      glm::vec2 anchorMax, glm::vec2 size, glm::vec2 position = {}) {
  Object& object = engine.createObject(name, &parent);
  auto& rect = object.addComponent<RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return object;
}

// A centred widget.
inline Object& box(Engine& engine, const std::string& name, Object& parent, glm::vec2 size, glm::vec2 position) {
  // Both anchors sit at the parent's middle, so position is an offset from there.
  return widget(engine, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

inline Text& label(Object& object, const std::string& text, float size, Color color, bool bold) {
  auto& label = object.addComponent<Text>();
  label.text = text;
  label.fontSize = size;
  label.color = color;
  label.bold = bold;
  label.alignment = TextAnchor::MiddleCenter;
  return label;
}

// A flat panel, rounded when given a radius.
inline Image& panel(Object& object, Color color, float radius = 0.0f) {
  auto& image = object.addComponent<Image>();
  image.color = color;
  // A radius of zero or less leaves the image's default shape and corner radius untouched.
  if (radius > 0.0f) {
    image.shape = ImageShape::RoundedRect;
    image.cornerRadius = radius;
  }
  return image;
}

}  // namespace lamplight::sandbox
