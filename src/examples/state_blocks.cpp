#include "examples/state_blocks.h"

#include <algorithm>
#include <string_view>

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

}  // namespace

bool alike(const KeptConflict& one, const KeptConflict& other) {
  return one.state == other.state && one.verdict == other.verdict &&
         fix_part(one.block) == fix_part(other.block) && ways_of(one.block) == ways_of(other.block);
}

void print_state_blocks(std::vector<KeptConflict>& kept,
                        const std::function<void(std::size_t)>& explain) {
  std::vector<char> shown(kept.size(), 0);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    explain(k);
    if (shown[k] != 0) continue;
    std::vector<const KeptConflict*> others;
    for (std::size_t other = k + 1; other < kept.size(); ++other) {
      if (shown[other] != 0 || !alike(kept[k], kept[other])) continue;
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
