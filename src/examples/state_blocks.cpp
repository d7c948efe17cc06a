#include "examples/state_blocks.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "support/process.h"

namespace lrexplain {

namespace {

// The lines naming the tokens wrap before this column.
constexpr std::size_t kLineWidth = 100;

constexpr std::string_view kFixPart = "\n  Fix :";

// The block's "Fix :" part, "" when it has none.
std::string_view fix_part(const std::string& block) {
  std::size_t fix = block.find(kFixPart);
  return fix == std::string::npos ? std::string_view() : std::string_view(block).substr(fix);
}

// The block's option headers ("  Reduce using rule N (...) :", "  Shift [t] in ... :").
std::string ways_of(const std::string& block) {
  std::string ways;
  for (std::size_t from = 0; from < block.size();) {
    std::size_t end = std::min(block.find('\n', from), block.size());
    std::string_view line(block.data() + from, end - from);
    if (line.starts_with("  Reduce using rule ") || line.starts_with("  Shift [")) {
      ways.append(line).push_back('\n');
    }
    from = end + 1;
  }
  return ways;
}

// "  The same holds for 3 more tokens ...: [a], [b], [c]", cut into lines of at most
// kLineWidth columns where the list goes on; a line holds one name at least.
void print_also_for(const std::vector<const KeptConflict*>& others) {
  std::string line = "  The same holds for " + std::to_string(others.size()) +
                     (others.size() == 1 ? " more token" : " more tokens") +
                     " (--token shows the input of each):";
  for (std::size_t k = 0; k < others.size(); ++k) {
    std::string name = " [" + others[k]->token + "]" + (k + 1 < others.size() ? "," : "");
    if (line.size() + name.size() > kLineWidth && line.size() > 4) {
      emit("%s\n", line.c_str());
      line = "   ";
    }
    line += name;
  }
  emit("%s\n", line.c_str());
}

// What two blocks must share for one to stand for the other, as one string: the state, the
// verdict, the ways and the fix part.
std::string alike_key(const KeptConflict& conflict) {
  std::string key = std::to_string(conflict.state);
  key.push_back('\0');
  key.push_back(static_cast<char>(conflict.verdict));
  key += ways_of(conflict.block);
  key.push_back('\0');
  key += fix_part(conflict.block);
  return key;
}

// The conflicts alike, as a chain per group: the next conflict of the same group after each,
// kNone after the last. Each block's ways and fix part are read once and the groups found by a
// hash of them, so that a state with many conflicts costs what its blocks' text costs.
std::vector<int> chain_alike(const std::vector<KeptConflict>& kept) {
  std::unordered_map<std::string, std::size_t> last_of;
  std::vector<int> next(kept.size(), kNone);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    auto [found, first] = last_of.try_emplace(alike_key(kept[k]), k);
    if (!first) next[found->second] = static_cast<int>(k);
    found->second = k;
  }
  return next;
}

}  // namespace

void print_state_blocks(std::vector<KeptConflict>& kept,
                        const std::function<void(std::size_t)>& explain) {
  std::vector<int> next = chain_alike(kept);
  std::vector<char> shown(kept.size(), 0);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    explain(k);
    if (shown[k] != 0) continue;
    std::vector<const KeptConflict*> others;
    for (int other = next[k]; other != kNone; other = next[other]) {
      others.push_back(&kept[other]);
      shown[other] = 1;
    }
    const std::string& block = kept[k].block;
    if (others.empty()) {
      emit("%s", block.c_str());
      continue;
    }
    // The list goes before the block's last line, which is empty.
    emit("%.*s", static_cast<int>(block.size() - 1), block.c_str());
    print_also_for(others);
    emit("\n");
  }
  kept.clear();
}

}  // namespace lrexplain
