#pragma once

#include "platform/core/Engine.h"

#include <string>
#include <vector>

namespace lamplight::test {

// Writes "<label>.<hook>" into a shared list, to prove call orders.
class Recorder : public Component {
 public:
  std::string label;
  std::vector<std::string>* calls = nullptr;

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

 private:
  void note(const char* hook) {
    if (calls) calls->push_back(label + "." + hook);
  }
};

inline Recorder& addRecorder(Object& object, std::string label, std::vector<std::string>& calls) {
  // Added to an inactive holder so the fields are set before anything wakes.
  auto& recorder = object.addComponent<Recorder>();
  recorder.label = std::move(label);
  recorder.calls = &calls;
  return recorder;
}

}  // namespace lamplight::test
