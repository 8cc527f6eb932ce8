/*
 * Builds the whole set of clips on the first call and hands every caller the same one by const
 * reference.
 */
#include "game/characters/CharacterClips.h"

#include "game/characters/detail/ClipMakers.h"

namespace lamplight {

namespace {

std::shared_ptr<const Clip> share(Clip clip) { return std::make_shared<const Clip>(std::move(clip)); }

}  // namespace

const CharacterClips& characterClips() {
  // Filled by position, so the order must follow the fields of CharacterClips; they share one
  // type, and two swapped entries would still compile.
  static const CharacterClips shared{
      share(clips::idle()),    share(clips::walk()),         share(clips::run()),        share(clips::sprint()),
      share(clips::walkBack()), share(clips::runBack()),     share(clips::stepLeft()),   share(clips::stepRight()),
      share(clips::strafeRunLeft()), share(clips::strafeRunRight()),
      share(clips::crouchIdle()), share(clips::crouchWalk()),
      share(clips::jump()),    share(clips::jumpMove()),     share(clips::fall()),
      share(clips::victory()), share(clips::disappointed()), share(clips::wave()),
  };
  return shared;
}

}  // namespace lamplight
