/*
 * Looks clips up by name through arrays that share one order: a name's position in kStockClipNames
 * picks both its recipe and its AudioClip. A recipe pairs a synthesizer with a length in seconds,
 * so a clip is given its frame count along with the function that makes its samples.
 */
#include "platform/audio/StockClips.h"

#include "platform/audio/EffectClips.h"
#include "platform/audio/MatchSounds.h"
#include "platform/audio/MusicLoop.h"
#include "platform/audio/Synth.h"

#include <algorithm>

namespace lamplight {

namespace {

struct Recipe {
  AudioClip::Synthesizer synthesize;
  double seconds;
};

// In the order of kStockClipNames.
constexpr std::array<Recipe, kStockClipNames.size()> kRecipes = {{
    {synthesizeClick, kClickSeconds},
    {synthesizeTypingTick, kTypingTickSeconds},
    {synthesizeUnlockFanfare, kUnlockFanfareSeconds},
    {synthesizeFootstep, kFootstepSeconds},
    {synthesizeMusicLoop, kMusicLoopSeconds},
    {synthesizeCatchChime, kCatchChimeSeconds},
    {synthesizeAlarmSting, kAlarmStingSeconds},
    {synthesizeWinSting, kWinStingSeconds},
    {synthesizeLoseSting, kLoseStingSeconds},
    {synthesizeMatchMusic, kMatchMusicSeconds},
}};

}  // namespace

bool isStockClip(std::string_view name) {
  return std::find(kStockClipNames.begin(), kStockClipNames.end(), name) != kStockClipNames.end();
}

const AudioClip* stockClip(std::string_view name) {
  // Built once, on the first call; C++ makes other threads calling at that moment wait. The array
  // never moves afterwards, so pointers into it stay valid between calls.
  static const auto clips = [] {
    std::array<AudioClip, kStockClipNames.size()> made;
    for (size_t i = 0; i < made.size(); ++i)
      made[i] = AudioClip(std::string(kStockClipNames[i]), synth::framesOf(kRecipes[i].seconds), kRecipes[i].synthesize);
    return made;
  }();
  const auto named = std::find(kStockClipNames.begin(), kStockClipNames.end(), name);
  if (named == kStockClipNames.end()) return nullptr;
  return &clips[static_cast<size_t>(named - kStockClipNames.begin())];
}

}  // namespace lamplight
