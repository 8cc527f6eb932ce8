#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

enum class ParameterType { Float, Bool, Trigger };

// The named values a state machine's transitions read. Names are declared once with
// their type and default; using an undeclared name, or a name as the wrong type,
// logs one warning per name and does nothing.
class AnimatorParameters {
 public:
  void declare(std::string name, ParameterType type, float defaultValue = 0.0f);
  bool has(std::string_view name) const { return find(name) != nullptr; }

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;

  void setFloat(std::string_view name, float value);
  // Moves toward `value` with critically damped smoothing that takes about
  // `dampTime` seconds to settle; call every frame with the frame's time.
  void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float getFloat(std::string_view name) const;

  // A trigger stays set until a transition that tests it fires (which consumes it)
  // or until it is reset.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;

  // For the state machine: the raw value (bools and triggers read 0 or 1).
  float value(std::string_view name) const;
  ParameterType typeOf(std::string_view name) const;
  // Where a parameter stands, for a caller that reads the same names every frame: a
  // place stays valid, as parameters are only ever added. kNone when there is none.
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t indexOf(std::string_view name) const;
  float valueAt(size_t index) const { return parameters_[index].value; }
  size_t size() const { return parameters_.size(); }

 private:
  struct Parameter {
    std::string name;
    ParameterType type;
    float value;
    float velocity;  // of the damped float
  };

  const Parameter* find(std::string_view name) const;
  Parameter* find(std::string_view name, ParameterType type, const char* use);
  void warnOnce(std::string_view name, const char* problem) const;

  std::vector<Parameter> parameters_;
  mutable std::vector<std::string> warned_;
};

}  // namespace lamplight
