#include "platform/audio/StockClips.h"

#include "platform/audio/EffectClips.h"
#include "platform/audio/MatchSounds.h"
#include "platform/audio/MusicLoop.h"

#include <algorithm>

namespace lamplight {

namespace {

struct Catalogue {
  std::array<AudioClip, kStockClipNames.size()> clips = {
      synthesizeClick(),      synthesizeTypingTick(), synthesizeUnlockFanfare(), synthesizeFootstep(),
      synthesizeMusicLoop(),  synthesizeCatchChime(), synthesizeAlarmSting(),    synthesizeWinSting(),
      synthesizeLoseSting(),  synthesizeMatchMusic(),
  };
};

}  // namespace

bool isStockClip(std::string_view name) {
  return std::find(kStockClipNames.begin(), kStockClipNames.end(), name) != kStockClipNames.end();
}

const AudioClip* stockClip(std::string_view name) {
  static const Catalogue catalogue;
  for (const AudioClip& clip : catalogue.clips)
    if (clip.name == name) return &clip;
  return nullptr;
}

}  // namespace lamplight
