#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace lamplight {

class Text;
template <class T>
class Describer;

// The level briefing: once the tutorial is done, each match opens with a panel that
// tells the level's task and holds the match still (its countdown included) until the
// player closes it. Entry i of a role's list briefs level i + 1; lists the scene
// leaves empty are filled from the level catalog's briefings.
class MissionUI : public Component {
 public:
  Ref<Text> txtMission;
  Ref<Object> panelMission;
  std::vector<std::string> Hidermissions;
  std::vector<std::string> Seekermissions;

  static void describe(Describer<MissionUI>& d);

  void awake() override;
  void start() override;
  void btnCloseBriefing();

 private:
  void hold(bool still);
};

}  // namespace lamplight
