/*
 * Stores values in a vector of slots and recycles emptied ones through a free list. Removal raises
 * the slot's generation, so an old id fails in find() even after its slot holds a new value.
 * Pointers from find() must not be kept across insert(), which may grow the vector and move the
 * entries.
 */
#pragma once

#include "platform/render/Ids.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lamplight {

// Entries addressed by generation-checked ids; slots are reused after removal.
template <class Tag, class T>
class SlotMap {
 public:
  using Id = RenderId<Tag>;

  Id insert(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& slot = slots_[index];
    slot.value.emplace(std::move(value));
    return {index, slot.generation};
  }

  T* find(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.value && slot.generation == id.generation ? &*slot.value : nullptr;
  }
  const T* find(Id id) const { return const_cast<SlotMap*>(this)->find(id); }

  // The removed value, so the caller can release what it holds.
  std::optional<T> remove(Id id) {
    T* value = find(id);
    if (!value) return std::nullopt;
    Slot& slot = slots_[id.index];
    std::optional<T> removed = std::move(slot.value);
    slot.value.reset();
    // Removing {3, 1} makes the next use of slot 3 {3, 2}. Wrapping goes to 1, so generation 0 is
    // never issued.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    free_.push_back(id.index);
    return removed;
  }

  template <class F>
  void forEach(F&& f) {
    // Visits in slot order, which differs from insertion order once slots have been reused.
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value) f(Id{i, slots_[i].generation}, *slots_[i].value);
  }

 private:
  struct Slot {
    std::optional<T> value;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace lamplight
