#include "platform/core/Handle.h"

namespace lamplight {

SlotMap<HandleId, Tracked*>& HandleTable::slots() {
  static SlotMap<HandleId, Tracked*> table;
  return table;
}

HandleTable::DeadReadReporter& HandleTable::deadReadReporter() {
  static DeadReadReporter reporter = nullptr;
  return reporter;
}

}  // namespace lamplight
