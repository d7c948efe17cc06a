/*
 * Prints rules and the chains that link one symbol to another through the start or end relation.
 * Both show functions ask find_chain for the steps, which first follows the rule entries of the
 * relation table and turns to a breadth-first search when that walk fails. Each step pairs a
 * symbol with a rule whose left-hand side is the next symbol up, so the last step's rule derives
 * the target. Nothing is kept between calls; text goes out through emit as it is made.
 */
#include "explain/derivation.h"

#include <deque>
#include <unordered_set>

#include "support/bitset.h"

namespace lrexplain {

namespace {

int chain_entry(const Relations& relations, Direction direction, int x, int y) {
  return direction == Direction::kStart ? relations.start(x, y) : relations.end(x, y);
}

const std::vector<Bitset>& direct_pairs(const Relations& relations, Direction direction) {
  return direction == Direction::kStart ? relations.direct_start : relations.direct_end;
}

// The walk by the table entries; false when it comes back to a symbol it has passed (or, in
// a damaged table, meets an empty entry).
bool walk_chain(const Grammar& grammar, const Relations& relations, Direction direction, int from,
                int to, std::vector<ChainStep>& steps) {
  // The start symbol counts as passed, so a walk that loops straight back to it is caught too.
  std::unordered_set<int> passed{from};
  for (int c = from; c != to;) {
    int rule = chain_entry(relations, direction, c, to);
    if (rule == kNone) return false;
    steps.push_back(ChainStep{c, rule});
    // With a rule B -> a, the walk from a records {a, that rule} and goes on from B.
    c = grammar.rules[rule].lhs;
    if (!passed.insert(c).second) return false;
  }
  return true;
}

// Breadth-first search from `from` over the direct pairs, neighbours in ascending symbol
// number, each symbol keeping the first step that reached it.
std::vector<ChainStep> search_chain(const Relations& relations, Direction direction, int from,
                                    int to) {
  const std::vector<Bitset>& direct = direct_pairs(relations, direction);
  std::vector<int> reached_from(relations.n, kNone);
  std::deque<int> queue{from};
  reached_from[from] = from;
  // Stops once the target is reached; if the queue runs dry first, the chain returned is empty and
  // nothing is printed for it.
  while (!queue.empty() && reached_from[to] == kNone) {
    int a = queue.front();
    queue.pop_front();
    for (int w = 0; w < direct[a].word_count(); ++w) {
      for_each_bit(direct[a].word(w), w * 64, [&](int b) {
        // The first arrival wins, which keeps the path shortest and queues no symbol twice.
        if (reached_from[b] != kNone) return;
        reached_from[b] = a;
        queue.push_back(b);
      });
    }
  }
  std::vector<ChainStep> steps;
  if (reached_from[to] == kNone) return steps;
  // Goes back from the target, so each step is put in front: if a reached B and B reached S, the
  // step of B is stored first and that of a lands before it.
  for (int b = to; b != from; b = reached_from[b]) {
    int a = reached_from[b];
    steps.insert(steps.begin(), ChainStep{a, chain_entry(relations, direction, a, b)});
  }
  return steps;
}

}  // namespace

void print_banner() {
  emit("**********************************************************************\n");
}

void print_rule(const Grammar& grammar, int rule_index, int dot) {
  const Rule& rule = grammar.rules[rule_index];
  emit("%s ->", grammar.symbols[rule.lhs].name.c_str());
  if (rule.nrhs <= 0) {
    emit(" /* empty */");
    return;
  }
  for (int i = 0; i < rule.nrhs; ++i) {
    int s = rule.rhs[i];
    if (grammar.nullable(s)) {
      emit(" [%d:] (%s)", i, grammar.symbols[s].name.c_str());
    } else {
      emit(" [%d:] %s", i, grammar.symbols[s].name.c_str());
    }
    // Positions count from 0 but dot counts symbols passed, so dot 1 falls after [0:] and dot 0
    // matches no position.
    if (i + 1 == dot) emit(" .");
  }
}

std::vector<ChainStep> find_chain(const Grammar& grammar, const Relations& relations,
                                  Direction direction, int from, int to) {
  std::vector<ChainStep> steps;
  if (walk_chain(grammar, relations, direction, from, to, steps)) return steps;
  // The failed walk may have left steps behind; the search builds its own list and those are
  // dropped.
  return search_chain(relations, direction, from, to);
}

void show_start_derivation(const Grammar& grammar, const Relations& relations, int token,
                           int target, int indent) {
  std::vector<ChainStep> steps = find_chain(grammar, relations, Direction::kStart, token, target);
  // Steps run from the token up, while the text reads from the target down, hence the reverse
  // order.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    const Rule& rule = grammar.rules[step->rule];
    // A negative width would make printf-style padding left-justify and still pad, so it is
    // clamped to 0.
    emit("%*s[%s] occurs at the start of [%s] (rule %d : ", indent > 0 ? indent : 0, "",
         grammar.symbols[step->symbol].name.c_str(), grammar.symbols[rule.lhs].name.c_str(),
         rule.number);
    print_rule(grammar, step->rule, 0);
    emit(")\n");
  }
}

void show_end_chain(const Grammar& grammar, const Relations& relations, int from, int to,
                    const char* phrase) {
  for (const ChainStep& step : find_chain(grammar, relations, Direction::kEnd, from, to)) {
    const Rule& rule = grammar.rules[step.rule];
    emit("  [%s] %s [%s] (rule %d : ", grammar.symbols[step.symbol].name.c_str(), phrase,
         grammar.symbols[rule.lhs].name.c_str(), rule.number);
    print_rule(grammar, step.rule, 0);
    emit(")\n");
  }
}

}  // namespace lrexplain
