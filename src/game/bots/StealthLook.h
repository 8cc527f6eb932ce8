#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <vector>

namespace lamplight {

class MeshRenderer;

// The stealth effect's object on a hider character: while it is active the
// character's own pieces turn see-through and shimmer, and they get their colours
// back when it goes off. Its own renderer (a glassy shell) shimmers with them.
class StealthLook : public Component {
 public:
  float alpha = 0.35f;     // how much of the character still shows
  float shimmer = 0.12f;   // how far the alpha swings either way
  float frequency = 2.5f;  // swings per second

  static void describe(Describer<StealthLook>& d);

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  struct Saved {
    Ref<MeshRenderer> renderer;
    Color color;
    bool transparent = false;
  };
  void apply(float a);

  std::vector<Saved> saved_;
  float shellAlpha_ = 0.0f;
  float phase_ = 0.0f;
};

}  // namespace lamplight
