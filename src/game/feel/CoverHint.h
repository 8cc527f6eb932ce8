#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <string>

namespace lamplight {

class Image;
class PlayerSeekerMechanism;
class Text;

// On the hider's crouch button: while the player crouches and something stands
// between the seeker's lamp and the player's detection point, the button turns
// hiddenColor and reads hiddenText, so the player learns that this crouch is what
// keeps them out of sight.
class CoverHint : public Component {
 public:
  Ref<Image> button;
  Ref<Text> caption;
  Color normalColor = Color::rgb(32, 38, 58, 200);
  Color hiddenColor = Color::rgb(61, 220, 151, 230);
  std::string normalText = "CROUCH";
  std::string hiddenText = "HIDDEN";

  static void describe(Describer<CoverHint>& d);

  void update() override;

  bool hiding() const { return hiding_; }

 private:
  bool coverBetween();
  PlayerSeekerMechanism* hiderInPlay();

  bool hiding_ = false;
  Ref<PlayerSeekerMechanism> mechanism_;
};

}  // namespace lamplight
