#pragma once

#include "platform/core/Component.h"
#include "platform/scene_io/Describable.h"

#include <string>

namespace lamplight {

class Button;
class Text;

// The sandbox's full-screen ad: it names its network and kind and covers the game
// until its close button is tapped, which is usable only after AdSandbox's close
// delay. A rewarded video counts its length down and tells the sandbox when it ends.
// It runs on real time, as a phone's ad activity does while the game is paused.
class AdPlaceholder : public Component {
 public:
  Ref<Button> closeButton;
  Ref<Text> status;
  bool rewarded = false;
  double videoSeconds = 0.0;

  static void describe(Describer<AdPlaceholder>& d);

  void start() override;
  void update() override;
  void Close();

 private:
  void refreshStatus(double remaining);

  double shownAt_ = 0.0;
  bool reachedEnd_ = false;
};

struct SandboxScreens {
  // A full-screen placeholder object naming the network and the kind of ad, surviving
  // scene loads, in front of every canvas.
  static Object& fullscreen(Engine& engine, const std::string& network, const std::string& kind, bool rewarded,
                            double videoSeconds);
  // A banner strip naming its network, surviving scene loads.
  static Object& bannerStrip(Engine& engine, const std::string& network);
  static void place(Object& strip, int spot);
};

void registerAdsSdkComponents();

}  // namespace lamplight
