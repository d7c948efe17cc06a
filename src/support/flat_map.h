// support/flat_map.h: a hash map from 64-bit keys to small values in one array, for the lookups
// that the searches make by the million: open addressing with linear probing, at most half
// full, erasure by moving the entries after a hole back (no tombstones). Pointers to values
// hold until the next insertion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lrexplain {

template <typename Value>
class FlatMap {
 public:
  // The key's value, nullptr without one.
  Value* find(std::uint64_t key) {
    if (key == kEmpty) return has_empty_key_ ? &empty_key_value_ : nullptr;
    if (slots_.empty()) return nullptr;
    for (std::size_t at = home(key);; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.key == key) return &slot.value;
      if (slot.key == kEmpty) return nullptr;
    }
  }
  const Value* find(std::uint64_t key) const { return const_cast<FlatMap*>(this)->find(key); }

  // Adds the key with the value unless it is there: its value, and whether it was added.
  std::pair<Value*, bool> try_emplace(std::uint64_t key, const Value& value) {
    if (key == kEmpty) {
      bool added = !has_empty_key_;
      if (added) empty_key_value_ = value;
      has_empty_key_ = true;
      return {&empty_key_value_, added};
    }
    if (2 * (size_ + 1) > slots_.size()) grow();
    std::size_t at = home(key);
    for (; slots_[at].key != kEmpty; at = (at + 1) & mask_) {
      if (slots_[at].key == key) return {&slots_[at].value, false};
    }
    slots_[at] = {key, value};
    ++size_;
    return {&slots_[at].value, true};
  }

  // The key's value, added as Value{} when it is not there.
  Value& operator[](std::uint64_t key) { return *try_emplace(key, Value{}).first; }

  void erase(std::uint64_t key) {
    if (key == kEmpty) {
      has_empty_key_ = false;
      return;
    }
    if (slots_.empty()) return;
    std::size_t hole = home(key);
    for (; slots_[hole].key != key; hole = (hole + 1) & mask_) {
      if (slots_[hole].key == kEmpty) return;
    }
    --size_;
    // Each entry after the hole that may sit in it (its home is not between the hole and it,
    // cyclically) moves back into it and leaves a hole of its own.
    for (std::size_t at = (hole + 1) & mask_; slots_[at].key != kEmpty; at = (at + 1) & mask_) {
      std::size_t wanted = home(slots_[at].key);
      if (((at - wanted) & mask_) >= ((at - hole) & mask_)) {
        slots_[hole] = slots_[at];
        hole = at;
      }
    }
    slots_[hole].key = kEmpty;
  }

  std::size_t size() const { return size_ + (has_empty_key_ ? 1 : 0); }

  // Room for `count` keys without growing.
  void reserve(std::size_t count) {
    while (2 * count > slots_.size()) grow();
  }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  struct Slot {
    std::uint64_t key = kEmpty;
    Value value{};
  };

  // The key's first slot: the high bits of a multiplicative hash, which every bit of the key
  // reaches.
  std::size_t home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : 2 * old.size(), Slot{});
    mask_ = slots_.size() - 1;
    for (shift_ = 64; (std::size_t{1} << (64 - shift_)) < slots_.size();) --shift_;
    for (const Slot& slot : old) {
      if (slot.key == kEmpty) continue;
      std::size_t at = home(slot.key);
      while (slots_[at].key != kEmpty) at = (at + 1) & mask_;
      slots_[at] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;        // 64 less the bits of a slot's index
  std::size_t size_ = 0;  // keys in slots_
  bool has_empty_key_ = false;
  Value empty_key_value_{};
};

}  // namespace lrexplain
