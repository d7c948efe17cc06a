#include "rewrites/rewrites.h"

#include <algorithm>

#include "support/process.h"

namespace lrexplain {

namespace {

// The Bison runs of one grammar's rewrites, the run on the file as it is included: each is about
// one `bison -v` on the grammar, and with the fixes' checks (twelve such runs at most) the
// whole check stays within twenty.
constexpr int kMaxTrials = 8;

bool ready_to_try(RewriteTable& table) {
  if (!table.looked_for_bison) {
    table.looked_for_bison = true;
    table.have_bison = find_bison_if_any(table.bison);
    if (table.have_bison) {
      table.original = run_trial(table.bison, std::string(table.source), table.name);
      ++table.trials;
    }
  }
  return table.have_bison && table.original.ok;
}

const RewriteTrial* tried(RewriteTable& table, const std::string& text) {
  auto found = table.tried.find(text);
  if (found != table.tried.end()) return &found->second;
  if (table.trials >= kMaxTrials) return nullptr;
  ++table.trials;
  return &table.tried.emplace(text, run_trial(table.bison, text, table.name)).first->second;
}

// Bison's verdict: the conflict gone, fewer conflicts, and each one left one of the file's own.
bool removes(const RewriteTrial& original, const RewriteTrial& now, const std::string& target) {
  if (!now.ok || now.conflicts.count(target) != 0 ||
      now.total_sr + now.total_rr >= original.total_sr + original.total_rr)
    return false;
  return std::includes(original.conflicts.begin(), original.conflicts.end(), now.conflicts.begin(),
                       now.conflicts.end());
}

// The file's %expect and %expect-rr set to what Bison counts after the rewrite.
void add_expect_edits(const GrammarFile& file, const RewriteTrial& now,
                      std::vector<TextEdit>& edits) {
  auto set = [&](const ExpectDeclaration& declared, const char* keyword, int count) {
    if (declared.count < 0 || declared.count == count) return;
    edits.push_back({declared.position.offset, declared.end.offset,
                     std::string(keyword) + " " + std::to_string(count)});
  };
  set(file.expect, "%expect", now.total_sr);
  set(file.expect_rr, "%expect-rr", now.total_rr);
  std::sort(edits.begin(), edits.end(),
            [](const TextEdit& a, const TextEdit& b) { return a.from < b.from; });
}

// The rules (indices) that hold the nonterminal in an item of the state with the dot before it,
// closure items included: those of the nonterminals after a dot, down their first symbols.
void add_uses_in(const RewriteTable& table, const ParserState& state, int nonterminal,
                 std::vector<int>& near) {
  const Grammar& grammar = *table.grammar;
  std::vector<char> seen(grammar.n_symbols(), 0);
  std::vector<int> stack;
  auto look_at = [&](int rule, int dot) {
    const std::vector<int>& rhs = grammar.rules[rule].rhs;
    if (dot >= static_cast<int>(rhs.size())) return;
    if (rhs[dot] == nonterminal) near.push_back(rule);
    if (grammar.symbols[rhs[dot]].is_nonterm && !seen[rhs[dot]]) {
      seen[rhs[dot]] = 1;
      stack.push_back(rhs[dot]);
    }
  };
  for (const Item& item : state.items) look_at(item.rule, item.dot);
  while (!stack.empty()) {
    int symbol = stack.back();
    stack.pop_back();
    for (int rule : table.rules_of[symbol]) look_at(rule, 0);
  }
}

// The uses of the reduced rule's nonterminal that meet the conflict: in the states from which
// reading the rule's right-hand side leads to the conflict's state.
std::vector<int> near_rules(const RewriteTable& table, int state, int rule) {
  const Automaton& automaton = *table.automaton;
  const Rule& reduced = table.grammar->rules[rule];
  std::vector<int> near;
  for (int from = 0; from < static_cast<int>(automaton.states.size()); ++from) {
    int at = from;
    for (int symbol : reduced.rhs) {
      if (at == kNone) break;
      at = transition(automaton, at, symbol);
    }
    if (at == state) add_uses_in(table, automaton.states[from], reduced.lhs, near);
  }
  return near;
}

// Each rule's substitutions, then, for two reductions, the first of each made together: two
// unit rules that meet on a token both go into their users, which then read on past it.
std::vector<Rewrite> candidates(const RewriteTable& table, const FixConflict& conflict) {
  std::vector<Rewrite> lost =
      inline_rewrites(table.index, conflict.lost, near_rules(table, conflict.state, conflict.lost));
  std::vector<Rewrite> won;
  if (conflict.won != kNone) {
    won =
        inline_rewrites(table.index, conflict.won, near_rules(table, conflict.state, conflict.won));
  }
  Rewrite both;
  bool joined = !lost.empty() && !won.empty() && joined_rewrite(lost[0], won[0], both);
  std::vector<Rewrite> found = std::move(lost);
  for (Rewrite& rewrite : won) found.push_back(std::move(rewrite));
  if (joined) found.push_back(std::move(both));
  return found;
}

}  // namespace

RewriteTable compute_rewrites(const Grammar& grammar, const FixTable& fixes,
                              const Automaton& automaton, const GrammarFile* file,
                              const RuleLocations* locations, std::string_view source,
                              const std::string& name) {
  RewriteTable table;
  table.grammar = &grammar;
  table.fixes = &fixes;
  table.automaton = &automaton;
  table.with_file = file != nullptr && locations != nullptr && locations->mismatch == kNone &&
                    !locations->file_rule.empty() && !file->cut && automaton.usable;
  if (table.with_file) {
    table.source = source;
    table.name = name;
    table.index = index_file_rules(grammar, *file, *locations, source);
    table.rules_of.assign(grammar.n_symbols(), {});
    for (int r = 0; r < grammar.n_rules(); ++r) {
      if (grammar.rules[r].lhs != kNone) table.rules_of[grammar.rules[r].lhs].push_back(r);
    }
  }
  return table;
}

std::vector<CheckedRewrite> confirmed_rewrites(RewriteTable& table, const FixConflict& conflict) {
  std::vector<CheckedRewrite> confirmed;
  if (!table.with_file || !known_conflict(*table.fixes, conflict)) return confirmed;
  std::vector<Rewrite> found = candidates(table, conflict);
  if (found.empty() || !ready_to_try(table)) return confirmed;
  std::string target = conflict_key(*table.grammar, table.automaton->states[conflict.state],
                                    conflict.token, conflict.lost);
  if (table.original.conflicts.count(target) == 0) return confirmed;
  for (Rewrite& rewrite : found) {
    const RewriteTrial* now = tried(table, apply_edits(table.source, rewrite.edits));
    if (now == nullptr || !removes(table.original, *now, target)) continue;
    add_expect_edits(*table.index.file, *now, rewrite.edits);
    confirmed.push_back({std::move(rewrite), *now});
    break;  // the first that holds is the one shown: the smaller change comes first
  }
  return confirmed;
}

void print_rewrites(RewriteTable& table, const FixConflict& conflict,
                    std::vector<FixChange>* printed) {
  if (!known_conflict(*table.fixes, conflict)) return;
  const RewriteTrial& before = table.original;
  for (const CheckedRewrite& checked : confirmed_rewrites(table, conflict)) {
    emit("  Rewrite : %s; the language stays the same.\n", checked.rewrite.description.c_str());
    emit(
        "    Bison's counts go from %d shift/reduce and %d reduce/reduce to %d and %d, none new:\n",
        before.total_sr, before.total_rr, checked.result.total_sr, checked.result.total_rr);
    std::string diff = unified_diff(table.name, table.source, checked.rewrite.edits);
    for (std::size_t at = 0; at < diff.size();) {
      std::size_t end = diff.find('\n', at);
      if (end == std::string::npos) end = diff.size();
      emit("    | %.*s\n", static_cast<int>(end - at), diff.data() + at);
      at = end + 1;
    }
    if (printed != nullptr)
      printed->push_back({checked.rewrite.description, checked.rewrite.edits});
  }
}

}  // namespace lrexplain
