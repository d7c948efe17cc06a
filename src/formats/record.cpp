/*
 * Turns a conflict into the plain record that the output formats print. make_record looks up each
 * option's rule text, item and place, puts the losing reduction first, and derives the key and
 * then the id from the finished options. number_id and add_examples work on a record made that
 * way: the first sets apart conflicts with equal keys, the second fills in examples, derivations,
 * verdict and fixes. The example code treats option 0 as the losing side and the later ones as the
 * winning side, so their order must not change.
 */
#include "formats/record.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string_view>

namespace lrexplain {

namespace {

// The option of the rule numbered `number` with the dot after `dot` symbols, kNone for a
// completed item.
OptionRecord option_of(const Grammar& grammar, const RuleLocations* locations, int number,
                       int dot) {
  OptionRecord option;
  option.rule = number;
  // A number that the report's table lacks leaves the text and the item empty; the rule number is
  // kept.
  int rule = find_rule(grammar, number);
  if (rule != kNone) {
    option.rule_text = rule_text(grammar, rule);
    // A completed item has its dot behind the last symbol: with 3 symbols on the right side the
    // dot is 3.
    int end = static_cast<int>(grammar.rules[rule].rhs.size());
    option.item = rule_text(grammar, rule, dot == kNone ? end : dot);
  }
  const SourcePosition* position =
      locations == nullptr ? nullptr : find_location(*locations, number);
  if (position != nullptr) option.position = *position;
  return option;
}

struct ItemAt {
  int rule;  // index
  int dot;
};

// The items of the state, its closure included, in which the token stands after the dot: the
// listed items first; the closure only when none of them has it.
std::vector<ItemAt> shift_items(const Grammar& grammar, const Conflict& conflict) {
  std::vector<ItemAt> found;
  std::deque<int> symbols;
  for (const StateItem& item : conflict.items) {
    int rule = find_rule(grammar, item.ruleno);
    // The symbol indexes grammar.symbols below, so kNone must not get past this test.
    if (rule == kNone || item.symbol == kNone || item.completed) continue;
    if (item.symbol == conflict.token) {
      found.push_back({rule, item.dot});
    } else if (grammar.symbols[item.symbol].is_nonterm) {
      symbols.push_back(item.symbol);
    }
  }
  // Marks the nonterminals already expanded. A left-recursive rule such as expr -> expr '+' expr
  // queues expr again, and without the mark the search could run forever.
  std::vector<char> expanded(grammar.n_symbols(), 0);
  // Breadth first, one nonterminal per round. `found` is tested between rounds, so the round that
  // meets the token still collects each rule of its nonterminal that starts with it, and then the
  // search stops.
  while (found.empty() && !symbols.empty()) {
    int symbol = symbols.front();
    symbols.pop_front();
    if (expanded[symbol] != 0) continue;
    expanded[symbol] = 1;
    for (int rule : grammar.rules_by_lhs[symbol]) {
      const std::vector<int>& rhs = grammar.rules[rule].rhs;
      // An empty rule has no first symbol, and rhs[0] would read past its end.
      if (rhs.empty()) continue;
      if (rhs[0] == conflict.token) found.push_back({rule, 0});
      if (grammar.symbols[rhs[0]].is_nonterm) symbols.push_back(rhs[0]);
    }
  }
  return found;
}

void add_shift_options(const Grammar& grammar, const RuleLocations* locations,
                       const Conflict& conflict, ConflictRecord& record) {
  std::vector<ItemAt> items = shift_items(grammar, conflict);
  // No item shows the shift, but the chosen way still gets an option, with rule kNone and an empty
  // item, so the record has a second option here too.
  if (items.empty()) {
    OptionRecord shift;
    shift.shift = true;
    shift.chosen = true;
    record.options.push_back(shift);
    return;
  }
  for (const ItemAt& item : items) {
    OptionRecord shift = option_of(grammar, locations, grammar.rules[item.rule].number, item.dot);
    shift.shift = true;
    shift.chosen = true;
    // Items that print alike become one option, which also keeps a repeated line out of the key.
    bool seen = std::any_of(record.options.begin(), record.options.end(),
                            [&](const OptionRecord& o) { return o.shift && o.item == shift.item; });
    if (!seen) record.options.push_back(shift);
  }
}

bool is_midrule_word(std::string_view word) {
  // "$@12" is cut to "@12" and then matches; a bare "@" or "@x" does not.
  if (!word.empty() && word[0] == '$') word.remove_prefix(1);
  return word.size() > 1 && word[0] == '@' &&
         word.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

// The item with each mid-rule action's name ($@N, or @N in old reports) as "$@": N counts the
// mid-rule actions of the whole grammar, which other rules change.
std::string item_key(const std::string& item) {
  std::string key;
  // Splits at single spaces and joins with the same spaces, so text other than the action names is
  // unchanged: "a -> b $@3 . c" gives "a -> b $@ . c".
  for (std::size_t from = 0; from <= item.size();) {
    std::size_t end = std::min(item.find(' ', from), item.size());
    std::string_view word(item.data() + from, end - from);
    key += (from == 0 ? "" : " ") + std::string(is_midrule_word(word) ? "$@" : word);
    from = end + 1;
  }
  return key;
}

// The kind, the token and the options' items: what stays when other rules come and go.
std::string key_of(const ConflictRecord& record) {
  std::vector<std::string> lines;
  for (const OptionRecord& option : record.options) {
    lines.push_back((option.shift ? "shift " : "reduce ") + item_key(option.item));
  }
  // Sorted, so that the order in which the items were found does not change the id.
  std::sort(lines.begin(), lines.end());
  std::string key = std::string(kind_name(record.kind)) + "\n" + record.token + "\n";
  for (const std::string& line : lines) key += line + "\n";
  return key;
}

}  // namespace

const char* kind_name(ConflictKind kind) {
  return kind == ConflictKind::kShiftReduce ? "shift/reduce" : "reduce/reduce";
}

Place place_of(const ConflictRecord& record, const OptionRecord& option, const FileNames& names) {
  // The Place points into `names`, which must outlive it.
  if (option.position.line != 0) return {&names.grammar, option.position};
  return {&names.report, {record.state_line, 1}};
}

ConflictRecord make_record(const Grammar& grammar, const RuleLocations* locations,
                           const Conflict& conflict) {
  ConflictRecord record;
  record.kind = conflict.kind;
  record.state = conflict.state;
  record.state_line = conflict.state_line;
  record.token = conflict.token_name;
  record.options.push_back(option_of(grammar, locations, conflict.reduce.ruleno, kNone));
  if (conflict.kind == ConflictKind::kShiftReduce) {
    add_shift_options(grammar, locations, conflict, record);
  } else {
    record.options.push_back(option_of(grammar, locations, conflict.recorded.ruleno, kNone));
    record.options.back().chosen = true;
  }
  // The key reads the options' items and the id hashes the key, so both wait until the options are
  // complete.
  record.key = key_of(record);
  record.id = conflict_id(record);
  return record;
}

namespace {

// Each way's derivation goes to its option: the losing reduction's to the first, the other's to
// the option whose rule it ends in (of several items that shift the token, the one the run
// completes), else to the second.
void add_derivations(const ExampleSet& set, const ConflictExamples& found, const OptionRun taken[2],
                     ConflictRecord& record) {
  for (int way = 0; way < 2 && record.options.size() > 1; ++way) {
    std::vector<DerivationStep> steps = derivation_steps(set, taken[way], found.options[way]);
    // No derivation for this way: its option keeps an empty form and derivation.
    if (steps.empty()) continue;
    std::size_t k = way == 0 ? 0 : 1;
    // The search runs for way 1 alone and starts behind the losing reduction; without a match k
    // stays 1.
    for (std::size_t other = 1; way == 1 && other < record.options.size(); ++other) {
      if (record.options[other].rule == steps.back().rule) {
        k = other;
        break;
      }
    }
    record.options[k].form = form_text(set, taken[way], found.options[way]);
    record.options[k].derivation = std::move(steps);
  }
}

}  // namespace

void number_id(IdNumbering& numbering, ConflictRecord& record) {
  // A new key starts at 0, so the first record counts 1 and keeps its id, and the third gets "-3".
  // Each call counts, so a record must be numbered once, in report order.
  int seen = ++numbering.keys[record.key];
  if (seen > 1) record.id += "-" + std::to_string(seen);
}

void add_examples(ExampleSet& set, const Conflict& conflict, ConflictRecord& record) {
  bool shift = conflict.kind == ConflictKind::kShiftReduce;
  ConflictExamples found =
      find_conflict_examples(set, {conflict.state, conflict.token, conflict.reduce.ruleno,
                                   shift ? kNone : conflict.recorded.ruleno});
  for (std::size_t k = 0; k < record.options.size(); ++k) {
    // The options after the first share the winning way's example, even when several items shift
    // the token.
    int way = k == 0 ? 0 : 1;
    if (found.found[way]) record.options[k].example = example_text(set, found.examples[way]);
  }
  OptionRun taken[2];
  run_options(set, found, taken);
  add_derivations(set, found, taken, record);
  Verdict verdict = verdict_of(set, found);
  // Any verdict other than the three named here leaves the field empty.
  if (verdict == Verdict::kAmbiguous) record.verdict = "ambiguous";
  if (verdict == Verdict::kLosesInputs || verdict == Verdict::kNeedsGlr) {
    record.verdict = verdict == Verdict::kLosesInputs ? "loses-inputs" : "needs-glr";
    record.rejected = sentence_of(set, found.examples[0]);
  }
  FixConflict known;
  if (set.fixes == nullptr || !fix_conflict_of(set.grammar, conflict, known)) return;
  const char* word = fix_word(*set.fixes, known);
  if (word != nullptr) record.fix = word;
  // `known` keeps a pointer to this local, so it has to live until fix_part_text has run.
  ParseMeeting meeting;
  if (parse_meeting(set, found, taken, meeting)) known.meeting = &meeting;
  record.fix_text = fix_part_text(set, known, verdict, &record.changes);
}

std::string conflict_id(const ConflictRecord& record) {
  std::uint64_t hash = 14695981039346656037ull;
  // Bytes are taken unsigned: a sign-extended one would flip the high bits of the hash too. The
  // product wraps at 64 bits, as FNV-1a expects.
  for (unsigned char byte : record.key) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  // Sixteen digits and the terminator. The zero padding keeps 12 leading digits available for a
  // small hash as well: 0xabc prints as 0000000000000abc and gives twelve zeros.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016" PRIx64, hash);
  return std::string(record.kind == ConflictKind::kShiftReduce ? "sr-" : "rr-") +
         std::string(digits, 12);
}

}  // namespace lrexplain
