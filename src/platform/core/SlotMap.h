#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace lamplight {

// Names an entry of a SlotMap: its slot plus the generation the slot had when the
// entry went in. The tag keeps the ids of different tables apart.
template <class Tag, std::unsigned_integral Generation = uint32_t>
struct SlotId {
  uint32_t index = 0;
  Generation generation = 0;  // 0 never names an entry

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(SlotId, SlotId) = default;
};

// Values addressed by generation-checked ids. A removed entry's slot moves on to its
// next generation, so every id issued for the entry goes stale at once and does not
// reach whatever reuses the slot (until that one slot has been reused as many times
// as the generation has values); the generation skips 0 when it wraps, so a slot
// never answers to the empty id. Freed slots are reused last freed first.
// Single-threaded.
template <class Id, class T>
class SlotMap {
 public:
  using Generation = decltype(Id::generation);

  // Room for `count` entries, so inserting up to that many allocates nothing.
  void reserve(size_t count) {
    slots_.reserve(count);
    free_.reserve(count);
  }

  Id insert(T value) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.value.emplace(std::move(value));
    ++size_;
    return {index, slot.generation};
  }

  T* find(Id id) {
    if (id.index >= slots_.size()) return nullptr;
    Slot& slot = slots_[id.index];
    return slot.value && slot.generation == id.generation ? &*slot.value : nullptr;
  }
  const T* find(Id id) const { return const_cast<SlotMap*>(this)->find(id); }
  bool contains(Id id) const { return find(id) != nullptr; }

  // The removed value, so the caller can release what it holds; empty for a stale id.
  std::optional<T> remove(Id id) {
    if (!find(id)) return std::nullopt;
    Slot& slot = slots_[id.index];
    std::optional<T> removed = std::move(slot.value);
    slot.value.reset();
    slot.generation = slot.generation == std::numeric_limits<Generation>::max() ? Generation{1} : Generation(slot.generation + 1);
    free_.push_back(id.index);
    --size_;
    return removed;
  }

  size_t size() const { return size_; }

  // Calls f(id, value) for every entry in slot order. f may remove the entry it is
  // given, but must not insert.
  template <class F>
  void forEach(F&& f) {
    for (uint32_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].value) f(Id{i, slots_[i].generation}, *slots_[i].value);
  }

 private:
  struct Slot {
    std::optional<T> value;
    Generation generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t size_ = 0;
};

}  // namespace lamplight
