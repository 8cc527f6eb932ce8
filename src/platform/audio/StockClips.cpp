#include "platform/audio/StockClips.h"

#include "platform/audio/EffectClips.h"
#include "platform/audio/MatchSounds.h"
#include "platform/audio/MusicLoop.h"

#include <algorithm>
#include <mutex>

namespace lamplight {

namespace {

// In the order of kStockClipNames.
constexpr std::array<AudioClip (*)(), kStockClipNames.size()> kSynthesizers = {
    synthesizeClick,     synthesizeTypingTick, synthesizeUnlockFanfare, synthesizeFootstep, synthesizeMusicLoop,
    synthesizeCatchChime, synthesizeAlarmSting, synthesizeWinSting,      synthesizeLoseSting, synthesizeMatchMusic,
};

}  // namespace

bool isStockClip(std::string_view name) {
  return std::find(kStockClipNames.begin(), kStockClipNames.end(), name) != kStockClipNames.end();
}

const AudioClip* stockClip(std::string_view name) {
  static std::array<std::once_flag, kStockClipNames.size()> made;
  static std::array<AudioClip, kStockClipNames.size()> clips;
  const auto named = std::find(kStockClipNames.begin(), kStockClipNames.end(), name);
  if (named == kStockClipNames.end()) return nullptr;
  const size_t i = static_cast<size_t>(named - kStockClipNames.begin());
  std::call_once(made[i], [i] { clips[i] = kSynthesizers[i](); });
  return &clips[i];
}

}  // namespace lamplight
