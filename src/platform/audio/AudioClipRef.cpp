/*
 * Reads a clip field into an AudioClipRef, letting null and the empty string through as no clip
 * and checking other names against the stock clips, so a failed load can list the known ones.
 */
#include "platform/audio/AudioClipField.h"

#include "platform/audio/StockClips.h"

namespace lamplight {

void FieldReader<AudioClipRef>::read(const Json& v, AudioClipRef& out, ReadContext& c) {
  if (v.is_null()) return void(out = AudioClipRef());
  if (!v.is_string()) c.fail("expected a clip name or null, got " + jsonKind(v));
  const std::string name = v.get<std::string>();
  if (!name.empty() && !isStockClip(name)) {
    std::string known;
    for (std::string_view clip : kStockClipNames) known += (known.empty() ? "" : ", ") + std::string(clip);
    c.fail("unknown audio clip \"" + name + "\" (one of: " + known + ")");
  }
  out = AudioClipRef(name);
}

}  // namespace lamplight
