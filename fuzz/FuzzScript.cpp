// Feeds arbitrary bytes to the input-script parser: it must return events in time
// order with finite times and values, or throw one ScriptError naming a line.

#include "platform/ui/Script.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lamplight;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const Script script = Script::parse(text, "fuzz");
    double last = 0.0;
    for (const ScriptEvent& event : script.events) {
      if (!std::isfinite(event.time) || event.time < last || !std::isfinite(event.value)) std::abort();
      last = event.time;
    }
  } catch (const ScriptError& error) {
    if (std::string_view(error.what()).substr(0, 5) != "fuzz:") std::abort();
  }
  return 0;
}
