// support/ints_hash.h: a hash of a list of ints (and of one with an int beside it), for the
// hash sets and maps that the searches key by a parser stack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lrexplain {

struct IntsHash {
  std::size_t operator()(const std::vector<int>& ints) const {
    std::uint64_t hash = ints.size();
    for (int value : ints) hash = (hash ^ static_cast<std::uint32_t>(value)) * 0x100000001B3ULL;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
  }
  std::size_t operator()(const std::pair<std::vector<int>, int>& place) const {
    return (*this)(place.first) * 31 + static_cast<std::uint32_t>(place.second);
  }
};

}  // namespace lrexplain
