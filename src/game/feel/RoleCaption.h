#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <string>

namespace lamplight {

class Graphic;
class Text;

// A caption whose words depend on the role being played, set each time it is shown;
// a role with no words hides the caption and its box.
class RoleCaption : public Component {
 public:
  Ref<Text> caption;
  Ref<Graphic> box;
  std::string hiderText;
  std::string seekerText;

  static void describe(Describer<RoleCaption>& d);

  void onEnable() override;
};

}  // namespace lamplight
