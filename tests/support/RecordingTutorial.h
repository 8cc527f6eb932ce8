#pragma once

#include "game/shell/TutorialSteps.h"
#include "platform/scene_io/Describe.h"
#include "platform/scene_io/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace lamplight::test {

// A scene's tutorial that only writes down what the match, the bots and the power-up
// panel tell it, for fixtures of the libraries below the menus.
class RecordingTutorial : public TutorialSteps {
 public:
  std::vector<std::string> calls;

  static void describe(Describer<RecordingTutorial>&) {}
  static void registerType() { TypeRegistry::global().add<RecordingTutorial>("RecordingTutorial"); }
  // The scene text with a tutorial object after its others.
  static std::string addedTo(std::string_view scene) {
    std::string text(scene);
    text.insert(text.rfind(']'), R"(, {"name": "Tutorial", "components": [{"type": "RecordingTutorial"}]})");
    return text;
  }

  void awake() override { Instance = this; }
  void StartTutorial() override { calls.push_back("StartTutorial"); }
  void HiderCaptured() override { calls.push_back("HiderCaptured"); }
  void FeaturePanelOpened() override { calls.push_back("FeaturePanelOpened"); }
};

}  // namespace lamplight::test
