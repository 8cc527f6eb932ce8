/*
 * Holds one program-wide link pointer that starts at a do-nothing default, so current() can return
 * a reference at any time.
 */
#include "game/bots/MatchLink.h"

namespace lamplight {

namespace {

MatchLink*& installed() {
  static MatchLink nobody;
  static MatchLink* link = &nobody;
  return link;
}

}  // namespace

MatchLink& MatchLink::current() { return *installed(); }

void MatchLink::install(MatchLink& link) { installed() = &link; }

}  // namespace lamplight
