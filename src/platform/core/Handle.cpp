#include "platform/core/Handle.h"

namespace lamplight {

std::vector<HandleTable::Slot>& HandleTable::slots() {
  static std::vector<Slot> table;
  return table;
}

std::vector<uint32_t>& HandleTable::freeSlots() {
  static std::vector<uint32_t> list;
  return list;
}

HandleId HandleTable::acquire(Tracked* target) {
  auto& table = slots();
  auto& free = freeSlots();
  uint32_t index;
  if (free.empty()) {
    index = static_cast<uint32_t>(table.size());
    table.push_back({});
  } else {
    index = free.back();
    free.pop_back();
  }
  table[index].target = target;
  return {index, table[index].generation};
}

void HandleTable::release(HandleId id) {
  Slot& slot = slots()[id.index];
  slot.target = nullptr;
  // Generation 0 means "null handle", so skip it when the counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  freeSlots().push_back(id.index);
}

}  // namespace lamplight
