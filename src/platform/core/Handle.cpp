/*
 * Holds the process-wide dead-read reporter, null until one is set.
 */
#include "platform/core/Handle.h"

namespace lamplight {

HandleTable::DeadReadReporter& HandleTable::deadReadReporter() {
  static DeadReadReporter reporter = nullptr;
  return reporter;
}

}  // namespace lamplight
