#include "app/Startup.h"

namespace lamplight {

void registerAllComponents() {}

}  // namespace lamplight
