#include "platform/core/Handle.h"

namespace lamplight {

SlotMap<HandleId, Tracked*>& HandleTable::slots() {
  static SlotMap<HandleId, Tracked*> table;
  return table;
}

}  // namespace lamplight
