/*
 * Decides whether some input leads the parser into one option of a conflict and, where it can,
 * spells one. build_phrase_tables first grows bit matrices to a fixpoint: which tokens can start
 * and follow what is read from a state for a nonterminal or the rest of a rule. exact_example then
 * walks from the option's state down to state 0, carrying the reductions that still have states to
 * pop, while summaries of the moves above a state are solved on demand and kept in the same
 * tables. Entries record how they were first found, for spelling; accepts checks the result.
 */
#include "examples/exact.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <tuple>
#include <utility>

#include "examples/search.h"
#include "support/bitset.h"

namespace lrexplain {

namespace {

// The lookahead of a configuration whose next token is not chosen yet.
constexpr int kFree = -2;

// Ways nested deeper than this are not spelled (the recursion's frames).
constexpr int kSpellDepth = 2000;

// The rule and the dot get 20 bits each, so both must stay below 1048576 or two places could share
// a key. State 2, rule 3, dot 1 gives (2 << 40) + (3 << 20) + 1.
std::uint64_t place_key(int state, int rule, int dot) {
  return (static_cast<std::uint64_t>(state) << 40) | (static_cast<std::uint64_t>(rule) << 20) |
         static_cast<std::uint64_t>(dot);
}

std::uint64_t phrase_key(int state, int symbol) {
  return (static_cast<std::uint64_t>(state) << 32) | static_cast<std::uint32_t>(symbol);
}

bool is_token(const Grammar& grammar, int symbol) {
  return grammar.symbols[symbol].is_nonterm == 0;
}

bool has_bit(const std::uint64_t* row, int bit) { return (row[bit >> 6] >> (bit & 63) & 1) != 0; }

// Gives the lowest set bit, or kNone for an empty row. The test for zero is needed because
// __builtin_ctzll has no defined result for 0. The words 0 and 4 give 64 + 2 = 66.
int first_bit(const std::uint64_t* row, int words) {
  for (int w = 0; w < words; ++w) {
    if (row[w] != 0) return w * 64 + __builtin_ctzll(row[w]);
  }
  return kNone;
}

// A row belongs to a place and the lookahead after its rest (the exit); its bits are the
// lookaheads that can stand before the rest (the entries). With 10 lookaheads, place 3 and exit 4
// use row 34.
std::uint64_t* rest_row(PhraseTables& tables, int place, int look) {
  return tables.rest.row(place * tables.looks + look);
}
const std::uint64_t* rest_row(const PhraseTables& tables, int place, int look) {
  return tables.rest.row(place * tables.looks + look);
}
// Laid out like the rest rows, with a phrase, that is a state and a nonterminal read from it,
// instead of the place.
std::uint64_t* phrase_row(PhraseTables& tables, int phrase, int look) {
  return tables.phrase.row(phrase * tables.looks + look);
}
const std::uint64_t* phrase_row(const PhraseTables& tables, int phrase, int look) {
  return tables.phrase.row(phrase * tables.looks + look);
}
// One cell per triple of place or phrase, exit and entry. With 10 lookaheads, cell 3, exit 4 and
// entry 7 lie at (3 * 10 + 4) * 10 + 7 = 347.
std::size_t choice_at(const PhraseTables& tables, int cell, int exit, int entry) {
  return (static_cast<std::size_t>(cell) * tables.looks + exit) * tables.looks + entry;
}

// The fixpoint of note [phrases], a worklist of places whose rows may grow.
struct Fixpoint {
  const Paths& paths;
  PhraseTables& tables;
  std::vector<std::vector<int>> before;  // per place: the places whose next it is
  std::vector<std::vector<int>> users;   // per phrase: the places that read it next
  std::vector<int> feeds;                // per place at dot 0: the phrase it is a rule of
  std::deque<int> queue;
  std::vector<char> queued;
};

// The flag keeps a place from standing in the queue twice, however many of the rows it depends on
// grow before its turn.
void enqueue(Fixpoint& fix, int place) {
  if (fix.queued[place] != 0) return;
  fix.queued[place] = 1;
  fix.queue.push_back(place);
}

// The rows of a place at the end of its rule: the lookaheads on which the tables reduce by it.
bool settle_end(Fixpoint& fix, int index) {
  PhraseTables& tables = fix.tables;
  const RulePlace& place = tables.places[index];
  const Rule& rule = fix.paths.grammar.rules[place.rule];
  // An empty rule whose goto leads back to its own state would be reduced for ever.
  if (rule.rhs.empty() && transition(fix.paths.automaton, place.state, rule.lhs) == place.state) {
    return false;
  }
  bool changed = false;
  for (int look = 0; look < tables.looks; ++look) {
    std::uint64_t* row = rest_row(tables, index, look);
    if (has_bit(row, look)) continue;
    Action action = action_of(fix.paths.automaton, place.state, tables.token_of[look]);
    if (action.kind != ActionKind::kReduce || action.target != place.rule) continue;
    // Nothing is read between the dot and the end, so the lookahead before the rest is also the
    // one after it. No choice is stored, as spell_rest stops at the end of a rule.
    row[look >> 6] |= 1ULL << (look & 63);
    changed = true;
  }
  return changed;
}

// A token next in the rule: its shift, then the rest after it with any lookahead between.
bool settle_token(Fixpoint& fix, int index, int token) {
  PhraseTables& tables = fix.tables;
  const RulePlace& place = tables.places[index];
  Action action = action_of(fix.paths.automaton, place.state, token);
  // The end token cannot be read inside a phrase, so its shift sets no bit. Neither does a token
  // that the state does not shift, even where the rule has it next.
  if (token == fix.paths.automaton.end_token || action.kind != ActionKind::kShift ||
      action.target == kNone) {
    return false;
  }
  int bit = tables.look_of[token];
  bool changed = false;
  for (int look = 0; look < tables.looks; ++look) {
    std::uint64_t* row = rest_row(tables, index, look);
    // The shift does not depend on the token after it, so one lookahead that the rest can start
    // with is enough. An empty row means the rest cannot yet be finished before `look`; the place
    // is settled again when place.next grows.
    int between = first_bit(rest_row(tables, place.next, look), tables.words);
    if (between == kNone || has_bit(row, bit)) continue;
    row[bit >> 6] |= 1ULL << (bit & 63);
    // Written together with the bit and not replaced later. It names a bit of place.next that was
    // already set, so following choices leads to ever earlier ones and spell_rest comes to an end.
    tables.rest_choice[choice_at(tables, index, look, bit)] = between;
    changed = true;
  }
  return changed;
}

// A nonterminal next: its phrases from the place's state, each ending in a lookahead that the
// rest after it starts with.
bool settle_phrase(Fixpoint& fix, int index, int phrase) {
  PhraseTables& tables = fix.tables;
  const RulePlace& place = tables.places[index];
  bool changed = false;
  for (int look = 0; look < tables.looks; ++look) {
    std::uint64_t* row = rest_row(tables, index, look);
    const std::uint64_t* after = rest_row(tables, place.next, look);
    for (int w = 0; w < tables.words; ++w) {
      for_each_bit(after[w], w * 64, [&](int between) {
        // `starts` holds the entries of the phrase when `between` follows it. If the rest can
        // start with ')' and the phrase before ')' can start with '(' or a number, both become
        // entries here, with ')' as their choice.
        const std::uint64_t* starts = phrase_row(tables, phrase, between);
        for (int v = 0; v < tables.words; ++v) {
          // Bits already set are masked out so that they keep their first choice; a later one
          // could point back at itself through other choices, and spelling would go round.
          std::uint64_t added = starts[v] & ~row[v];
          if (added == 0) continue;
          for_each_bit(added, v * 64, [&](int entry) {
            tables.rest_choice[choice_at(tables, index, look, entry)] = between;
          });
          row[v] |= added;
          changed = true;
        }
      });
    }
  }
  return changed;
}

// A place at dot 0 adds its rows to the phrase of its rule's left-hand side.
void feed_phrase(Fixpoint& fix, int index) {
  PhraseTables& tables = fix.tables;
  int phrase = fix.feeds[index];
  // Places past dot 0 feed no phrase: what they read is the tail of a rule, not the whole of its
  // left-hand side.
  if (phrase == kNone) return;
  bool changed = false;
  for (int look = 0; look < tables.looks; ++look) {
    const std::uint64_t* row = rest_row(tables, index, look);
    std::uint64_t* target = phrase_row(tables, phrase, look);
    for (int w = 0; w < tables.words; ++w) {
      std::uint64_t added = row[w] & ~target[w];
      if (added == 0) continue;
      for_each_bit(added, w * 64, [&](int entry) {
        // Keeps the first rule that gave this entry; spelling the phrase starts with that rule's
        // place at dot 0.
        tables.phrase_choice[choice_at(tables, phrase, look, entry)] = tables.places[index].rule;
      });
      target[w] |= added;
      changed = true;
    }
  }
  // The rows of the users are computed from this phrase, so its growth sends them back to the
  // queue.
  if (changed) {
    for (int user : fix.users[phrase]) enqueue(fix, user);
  }
}

// Recomputes one place from the rows it depends on and passes growth on to the places that depend
// on it. Bits are added and not taken away, so the order of the queue can change the choices but
// not the final rows, and the work ends.
void settle(Fixpoint& fix, int index) {
  const PhraseTables& tables = fix.tables;
  const RulePlace& place = tables.places[index];
  const Grammar& grammar = fix.paths.grammar;
  const std::vector<int>& rhs = grammar.rules[place.rule].rhs;
  bool changed = false;
  if (place.dot == static_cast<int>(rhs.size())) {
    changed = settle_end(fix, index);
  } else if (place.next != kNone) {
    int symbol = rhs[place.dot];
    if (is_token(grammar, symbol)) {
      changed = settle_token(fix, index, symbol);
    } else if (auto found = tables.phrase_index.find(phrase_key(place.state, symbol));
               found != tables.phrase_index.end()) {
      changed = settle_phrase(fix, index, found->second);
    }
  }
  if (!changed) return;
  for (int earlier : fix.before[index]) enqueue(fix, earlier);
  feed_phrase(fix, index);
}

// Adds the places from (state, rule, dot) to the end of the rule, each linked to the next.
void walk_rule(const Paths& paths, PhraseTables& tables, int state, int rule, int dot) {
  const std::vector<int>& rhs = paths.grammar.rules[rule].rhs;
  int previous = kNone;
  for (;;) {
    // The index offered is that of the place about to be appended; emplace keeps the old one where
    // the key is known. The link from the previous place is set in both cases, before the return,
    // and a known place already has the rest of its chain behind it.
    auto [found, added] = tables.place_index.emplace(place_key(state, rule, dot),
                                                     static_cast<int>(tables.places.size()));
    if (previous != kNone) tables.places[previous].next = found->second;
    if (!added) return;
    int index = found->second;
    tables.places.push_back({state, rule, dot, kNone});
    if (dot >= static_cast<int>(rhs.size())) return;
    int next = transition(paths.automaton, state, rhs[dot]);
    if (next == kNone) return;
    previous = index;
    state = next;
    ++dot;
  }
}

}  // namespace

void build_phrase_tables(const Paths& paths, PhraseTables& tables, bool every_acceptance) {
  const Grammar& grammar = paths.grammar;
  const Automaton& automaton = paths.automaton;
  // Old contents are dropped first. `usable` is set to true on the last line, once all that the
  // search reads is built; the returns before it skip that line, and exact_example gives up on
  // tables that are not usable.
  tables = PhraseTables{};
  tables.every_acceptance = every_acceptance;
  if (!automaton.usable || automaton.end_token == kNone) return;
  // Tokens are numbered without gaps because the tables are square in them. look_of goes from
  // symbol to index and keeps kNone for nonterminals; token_of goes back. If the tokens are
  // symbols 0, 2 and 5, look_of[5] is 2 and token_of[2] is 5.
  tables.look_of.assign(grammar.n_symbols(), kNone);
  for (int symbol = 0; symbol < grammar.n_symbols(); ++symbol) {
    if (!is_token(grammar, symbol)) continue;
    tables.look_of[symbol] = static_cast<int>(tables.token_of.size());
    tables.token_of.push_back(symbol);
  }
  tables.looks = static_cast<int>(tables.token_of.size());
  tables.words = (tables.looks + 63) / 64;
  const int n_states = static_cast<int>(automaton.states.size());
  std::vector<std::pair<int, int>> phrases;
  for (int state = 0; state < n_states; ++state) {
    for (const Action& go : automaton.states[state].gotos) {
      if (go.token < 0 || go.token >= grammar.n_symbols() || is_token(grammar, go.token)) continue;
      // The number stored is the position the phrase is about to take in `phrases`, so that the
      // index, the matrix rows and the choices agree. A repeated goto is not added twice.
      if (tables.phrase_index.emplace(phrase_key(state, go.token), phrases.size()).second) {
        phrases.push_back({state, go.token});
      }
    }
  }
  // The bound counts cells. With 64 tokens `square` is 4096, so a bound of 1 << 24 leaves room for
  // 4096 places and phrases together. The test inside the loop below stops a large grammar before
  // its places are all built.
  const long long limit = paths.bounds.exact_cells;
  const long long square = static_cast<long long>(tables.looks) * tables.looks;
  for (const auto& [state, symbol] : phrases) {
    for (int rule : grammar.rules_by_lhs[symbol]) {
      walk_rule(paths, tables, state, rule, 0);
      if (static_cast<long long>(tables.places.size()) * square > limit) return;
    }
  }
  for (int state = 0; state < n_states; ++state) {
    for (const Item& item : automaton.states[state].items) {
      // Adds the rests of items whose rule began further down the stack, which summarize looks up
      // by state, rule and dot. Where a walk from a phrase has passed already, walk_rule finds the
      // place and stops at once. The rule number is checked before its right side is indexed.
      if (item.rule < 0 || item.rule >= grammar.n_rules() || item.dot < 1 ||
          item.dot > static_cast<int>(grammar.rules[item.rule].rhs.size())) {
        continue;
      }
      walk_rule(paths, tables, state, item.rule, item.dot);
    }
  }
  // Checked once more, as the loop above added places and the phrases were not counted yet. Under
  // a bound of 1 << 24 the row numbers computed below also fit an int.
  const long long cells = static_cast<long long>(tables.places.size() + phrases.size()) * square;
  if (cells > limit) return;
  const std::size_t n_places = tables.places.size();
  tables.rest = BitMatrix(static_cast<int>(n_places) * tables.looks, tables.looks);
  tables.rest_choice.assign(n_places * square, kNone);
  tables.phrase = BitMatrix(static_cast<int>(phrases.size()) * tables.looks, tables.looks);
  tables.phrase_choice.assign(phrases.size() * square, kNone);
  Fixpoint fix{paths, tables, {}, {}, {}, {}, {}};
  fix.before.assign(n_places, {});
  fix.users.assign(phrases.size(), {});
  fix.feeds.assign(n_places, kNone);
  fix.queued.assign(n_places, 0);
  for (std::size_t index = 0; index < n_places; ++index) {
    const RulePlace& place = tables.places[index];
    const std::vector<int>& rhs = grammar.rules[place.rule].rhs;
    // The links are turned round here: rows are computed from the end of a rule towards its start,
    // so a place that grows must reach the one before it.
    if (place.next != kNone) fix.before[place.next].push_back(static_cast<int>(index));
    if (place.dot < static_cast<int>(rhs.size()) && !is_token(grammar, rhs[place.dot])) {
      auto found = tables.phrase_index.find(phrase_key(place.state, rhs[place.dot]));
      if (found != tables.phrase_index.end()) fix.users[found->second].push_back(index);
    }
    if (place.dot == 0) {
      auto found = tables.phrase_index.find(phrase_key(place.state, grammar.rules[place.rule].lhs));
      if (found != tables.phrase_index.end()) fix.feeds[index] = found->second;
    }
    // Each place is queued once at the start. With empty rows just the ends of rules can set bits;
    // the other places come back as those grow.
    enqueue(fix, static_cast<int>(index));
  }
  while (!fix.queue.empty()) {
    int index = fix.queue.front();
    fix.queue.pop_front();
    // Cleared before the place is settled, since settle may queue the same place again: the first
    // place of a left-recursive rule both reads and feeds the phrase of its state.
    fix.queued[index] = 0;
    settle(fix, index);
  }
  // Collects the exits that at least one entry leads to, that is, those whose row is not empty. It
  // runs after the fixpoint, when the rows no longer change.
  auto exits_of = [&](const BitMatrix& bits, std::size_t cell) {
    std::vector<std::uint64_t> exits(tables.words, 0);
    for (int look = 0; look < tables.looks; ++look) {
      const std::uint64_t* row = bits.row(static_cast<int>(cell) * tables.looks + look);
      if (first_bit(row, tables.words) != kNone) exits[look >> 6] |= 1ULL << (look & 63);
    }
    return exits;
  };
  for (std::size_t place = 0; place < n_places; ++place) {
    tables.rest_exits.push_back(exits_of(tables.rest, place));
  }
  for (std::size_t phrase = 0; phrase < phrases.size(); ++phrase) {
    tables.phrase_exits.push_back(exits_of(tables.phrase, phrase));
  }
  // With the next token open, summarize merges these lookaheads and the end token; the tokens that
  // a state shifts are followed there in another way.
  tables.reducing.assign(n_states, std::vector<std::uint64_t>(tables.words, 0));
  for (int state = 0; state < n_states; ++state) {
    for (int look = 0; look < tables.looks; ++look) {
      if (action_of(automaton, state, tables.token_of[look]).kind == ActionKind::kReduce) {
        tables.reducing[state][look >> 6] |= 1ULL << (look & 63);
      }
    }
  }
  // The fewest edges from state 0, for the search's order.
  tables.depth.assign(n_states, kNone);
  // A breadth-first walk over shifts and gotos alike. A state left at kNone cannot stand on a
  // stack built from state 0, and exact_example skips it.
  tables.depth[0] = 0;
  std::deque<int> queue{0};
  while (!queue.empty()) {
    int state = queue.front();
    queue.pop_front();
    auto visit = [&](const Action& action) {
      if (action.target < 0 || action.target >= n_states || tables.depth[action.target] != kNone) {
        return;
      }
      tables.depth[action.target] = tables.depth[state] + 1;
      queue.push_back(action.target);
    };
    for (const Action& action : automaton.states[state].actions) {
      if (action.kind == ActionKind::kShift) visit(action);
    }
    for (const Action& go : automaton.states[state].gotos) visit(go);
  }
  // Marks the states entered by a shift of the end token; moves_on counts an acceptance in such a
  // state whatever state lies below it.
  tables.end_entered.assign(n_states, 0);
  for (const ParserState& state : automaton.states) {
    for (const Action& action : state.actions) {
      bool shift = action.kind == ActionKind::kShift && action.token == automaton.end_token;
      if (shift && action.target >= 0 && action.target < n_states) {
        tables.end_entered[action.target] = 1;
      }
    }
  }
  // One summary per state and lookahead, and one more per state for kFree. They are solved when
  // consult first asks for them. The vector keeps its size from here on, so references into it
  // stay valid while further summaries are demanded.
  tables.summaries.assign(static_cast<std::size_t>(n_states) * (tables.looks + 1), {});
  tables.usable = true;
}

namespace {

// Spells the string of a rest (place, lookahead after, lookahead before) out of the choices
// that set its bit; false past the token bound.
bool spell_rest(const Paths& paths, const PhraseTables& tables, int place, int exit, int entry,
                std::vector<int>& out) {
  const Grammar& grammar = paths.grammar;
  // Work still to be spelled, on a stack of its own rather than in call frames, so that deep
  // nesting cannot exhaust them. A task without a place stands for one token.
  struct Task {
    int place;
    int exit;
    int entry;
  };
  std::vector<Task> tasks{{place, exit, entry}};
  while (!tasks.empty()) {
    Task task = tasks.back();
    tasks.pop_back();
    if (task.place == kNone) {
      // A token, its symbol in `entry`.
      if (out.size() >= paths.bounds.tokens) return false;
      out.push_back(task.entry);
      continue;
    }
    const RulePlace& at = tables.places[task.place];
    const std::vector<int>& rhs = grammar.rules[at.rule].rhs;
    if (at.dot == static_cast<int>(rhs.size())) continue;
    int between = tables.rest_choice[choice_at(tables, task.place, task.exit, task.entry)];
    if (between == kNone || at.next == kNone) return false;
    // The rest goes on the stack before the symbol, so the symbol comes off first and tokens are
    // written from left to right. For '( e )' at dot 0 the '(' is written first, then what e
    // spells, then the ')'.
    tasks.push_back({at.next, task.exit, between});
    int symbol = rhs[at.dot];
    if (is_token(grammar, symbol)) {
      tasks.push_back({kNone, 0, symbol});
      continue;
    }
    auto phrase = tables.phrase_index.find(phrase_key(at.state, symbol));
    if (phrase == tables.phrase_index.end()) return false;
    // The nested phrase starts with the entry of the whole, as it comes first, and ends before
    // `between`, with which the rest after it starts.
    int rule = tables.phrase_choice[choice_at(tables, phrase->second, between, task.entry)];
    auto first = tables.place_index.find(place_key(at.state, rule, 0));
    if (rule == kNone || first == tables.place_index.end()) return false;
    tasks.push_back({first->second, between, task.entry});
  }
  return true;
}

// The string of a phrase read from the state, by the rule its choice names.
bool spell_phrase(const Paths& paths, const PhraseTables& tables, int state, int phrase, int exit,
                  int entry, std::vector<int>& out) {
  int rule = tables.phrase_choice[choice_at(tables, phrase, exit, entry)];
  auto first = tables.place_index.find(place_key(state, rule, 0));
  return rule != kNone && first != tables.place_index.end() &&
         spell_rest(paths, tables, first->second, exit, entry, out);
}

using Looks = std::vector<std::uint64_t>;  // a set of lookaheads, by their index

// The token must have an index in look_of; exact_example checks that for the option's token before
// it gets here.
Looks one_look(const PhraseTables& tables, int token) {
  Looks looks(tables.words, 0);
  int bit = tables.look_of[token];
  looks[bit >> 6] |= 1ULL << (bit & 63);
  return looks;
}

bool no_looks(const Looks& looks) {
  return std::all_of(looks.begin(), looks.end(), [](std::uint64_t word) { return word == 0; });
}

using Waiting = WaitingMove;
using Moves = MovesAbove;

// Gives equal sets of waiting moves one form, so that node_key makes the same key of them, and a
// move that came up twice is followed once.
void sort_unique(std::vector<Waiting>& waiting) {
  std::sort(waiting.begin(), waiting.end());
  waiting.erase(std::unique(waiting.begin(), waiting.end()), waiting.end());
}

// A node of the search down the stack: the state reached, the lookaheads that may follow the
// phrase that pushed it, the waiting moves, whether the moves have already accepted, and the
// symbol read from this state into the node above (its parent).
struct Node {
  int state = kNone;
  Looks looks;
  std::vector<Waiting> waiting;
  bool done = false;
  // An index and not a pointer, because the vector of nodes grows during the search and may move.
  int parent = kNone;
  int symbol = kNone;
  int depth = 0;
};

struct Search {
  const Paths& paths;
  // Not const: the search demands new summaries in the tables. Once solved they stay there for
  // later searches on the same tables.
  PhraseTables& tables;
};

// The slot after the last lookahead belongs to kFree. With 10 lookaheads, state 2 has slots 22 to
// 32: lookahead 3 is at 25 and kFree at 32.
int summary_of(const PhraseTables& tables, int state, int look) {
  return state * (tables.looks + 1) + (look == kFree ? tables.looks : look);
}

// Adds the entries, each new one with the way it was found.
void add_pops(StateMoves& moves, int symbol, int below, const Looks& looks, const MoveWay& way) {
  // The entry means that the summarized state is popped, then `below` more states beneath it, and
  // that the goto on `symbol` follows. A reduction by a rule of three symbols gives `below` 2 at
  // the top state.
  Looks& slot = moves.pops[{symbol, below}];
  if (slot.empty()) slot.assign(looks.size(), 0);
  for (int w = 0; w < static_cast<int>(looks.size()); ++w) {
    // Ways are recorded for new bits alone, so the first way found stays; spell_way needs that to
    // come to an end.
    std::uint64_t added = looks[w] & ~slot[w];
    for_each_bit(added, w * 64,
                 [&](int bit) { moves.ways.emplace(std::make_tuple(symbol, below, bit), way); });
    slot[w] |= added;
  }
}

void add_accept(StateMoves& moves, const MoveWay& way) {
  if (moves.accepted) return;
  moves.accepted = true;
  moves.accept_way = way;
}

// Reads a summary for `reader` (kNone for a search outside the fixpoint): demands it, and
// notes who must be looked at again when it grows. Sets `fresh` when it was not demanded yet.
const StateMoves& consult(PhraseTables& tables, int reader, int index, bool& fresh) {
  // A summary demanded here for the first time is still empty, so what the caller computes from it
  // may lack moves. A reader inside the fixpoint is run again through `dependents`; a search
  // outside it learns of this through `fresh`.
  StateMoves& moves = tables.summaries[index];
  if (!moves.demanded) {
    moves.demanded = true;
    moves.queued = true;
    tables.summary_queue.push_back(index);
    fresh = true;
  }
  // A reader consults the same summaries each time it is recomputed; the set of pairs puts it
  // among the dependents once.
  if (reader != kNone &&
      tables.reads
          .insert(static_cast<std::uint64_t>(reader) << 32 | static_cast<std::uint32_t>(index))
          .second) {
    moves.dependents.push_back(reader);
  }
  return moves;
}

// The moves above `base`, from the states pushed onto it with their lookaheads (index, or
// kFree): the reductions that pop the pushed state alone go on from the goto on `base`, the
// others pop `base` too and go to `out`, one state fewer below.
void moves_on(const Paths& paths, PhraseTables& tables, int reader, int base,
              const std::vector<LevelStep>& tops, StateMoves& out, bool& fresh) {
  // A state put on `base`, with the index of the pushed state it replaced; following the parents
  // gives the path by which it was reached.
  struct Pushed {
    LevelStep step;
    int parent;
  };
  std::vector<Pushed> pushed;
  std::vector<std::uint64_t> seen((tables.summaries.size() + 63) / 64, 0);  // by summary
  std::vector<int> work;
  auto push = [&](const LevelStep& step, int parent) {
    int index = summary_of(tables, step.state, step.look);
    std::uint64_t bit = 1ULL << (index & 63);
    // A state and lookahead already met above this base is not followed again, so chains of
    // reductions that come back to it end here.
    if ((seen[index >> 6] & bit) != 0) return;
    seen[index >> 6] |= bit;
    work.push_back(static_cast<int>(pushed.size()));
    pushed.push_back({step, parent});
  };
  for (const LevelStep& top : tops) push(top, kNone);
  // The steps are collected from the last state back to the first and then turned round, because
  // spell_path needs them in the order of the input.
  auto way_to = [&](int at) {
    MoveWay way{MoveWay::kLevel};
    for (; at != kNone; at = pushed[at].parent) way.path.push_back(pushed[at].step);
    std::reverse(way.path.begin(), way.path.end());
    return way;
  };
  while (!work.empty()) {
    int at = work.back();
    work.pop_back();
    // Copied, because push below may move the vector while the step is still in use.
    const LevelStep step = pushed[at].step;
    const StateMoves& above =
        consult(tables, reader, summary_of(tables, step.state, step.look), fresh);
    // note [genuine acceptance]
    bool genuine = tables.every_acceptance || base == 0 || tables.end_entered[step.state] != 0;
    if (above.accepted && genuine && !out.accepted) add_accept(out, way_to(at));
    for (const auto& [popped, looks] : above.pops) {
      const int symbol = popped.first;
      const int below = popped.second;
      // The entry pops `base` too, so it is passed on with one state fewer to pop. For a rule of
      // three symbols the count goes 2, 1, 0 on the way down, and at 0 the goto is taken on the
      // state beneath.
      if (below > 0) {
        // Tested first because way_to builds a whole path, which would be wasted on entries that
        // `out` already has.
        bool adds = false;
        if (auto slot = out.pops.find({symbol, below - 1}); slot != out.pops.end()) {
          for (int w = 0; w < tables.words; ++w) adds = adds || (looks[w] & ~slot->second[w]) != 0;
        } else {
          adds = true;
        }
        if (adds) add_pops(out, symbol, below - 1, looks, way_to(at));
        continue;
      }
      // The pushed state alone is popped, which leaves `base` on top: its goto on the symbol is
      // pushed instead, once for each lookahead the reduction allows. A missing goto ends the
      // move.
      int next = transition(paths.automaton, base, symbol);
      if (next == kNone) continue;
      for (int w = 0; w < tables.words; ++w) {
        for_each_bit(looks[w], w * 64, [&](int bit) {
          push({next, bit, kNone, kNone, symbol}, at);
        });
      }
    }
  }
}

// The summary of (state, look) afresh from the others as they stand.
StateMoves summarize(const Paths& paths, PhraseTables& tables, int state, int look) {
  const Automaton& automaton = paths.automaton;
  const Grammar& grammar = paths.grammar;
  const int reader = summary_of(tables, state, look);
  StateMoves out;
  bool fresh = false;
  const int end = tables.look_of[automaton.end_token];
  // With the next token open, the summary is the union of the ways the input can go on. Shifts and
  // whole phrases are pushed further down, so merging takes in just the end token and the
  // lookaheads that reduce.
  if (look == kFree) {
    auto merge = [&](int other) {
      const StateMoves& moves = consult(tables, reader, summary_of(tables, state, other), fresh);
      MoveWay way{MoveWay::kMerge, other};
      if (moves.accepted) add_accept(out, way);
      for (const auto& [popped, looks] : moves.pops) {
        add_pops(out, popped.first, popped.second, looks, way);
      }
    };
    // The end of the input, or a reduction on a token, or the rest of an item read and reduced,
    // or a token or a phrase pushed.
    merge(end);
    for (int w = 0; w < tables.words; ++w) {
      for_each_bit(tables.reducing[state][w], w * 64, [&](int bit) { merge(bit); });
    }
    for (const Item& item : automaton.states[state].items) {
      // At dot 0 the rule has no symbol on the stack yet; what it reads is part of a phrase pushed
      // on this state.
      if (item.dot < 1) continue;
      auto found = tables.place_index.find(place_key(state, item.rule, item.dot));
      if (found == tables.place_index.end() || no_looks(tables.rest_exits[found->second])) continue;
      // Reading the rest of the rule and reducing pops this state and dot - 1 more. With the dot
      // after 2 of 5 symbols, the three symbols read are pushed and popped again, and `below` is
      // 1.
      add_pops(out, grammar.rules[item.rule].lhs, item.dot - 1, tables.rest_exits[found->second],
               MoveWay{MoveWay::kClosing, kNone, found->second});
    }
    std::vector<LevelStep> tops;
    for (const Action& action : automaton.states[state].actions) {
      if (action.kind == ActionKind::kShift && action.target != kNone &&
          action.token != automaton.end_token) {
        tops.push_back({action.target, kFree, action.token});
      }
    }
    // A phrase is pushed in one step, its inside having been settled by the tables. Each lookahead
    // that can end it gives a separate state and lookahead above this one.
    for (const Action& go : automaton.states[state].gotos) {
      auto found = tables.phrase_index.find(phrase_key(state, go.token));
      if (found == tables.phrase_index.end() || go.target == kNone) continue;
      const Looks& exits = tables.phrase_exits[found->second];
      for (int w = 0; w < tables.words; ++w) {
        for_each_bit(exits[w], w * 64, [&](int bit) {
          tops.push_back({go.target, bit, kNone, found->second});
        });
      }
    }
    moves_on(paths, tables, reader, state, tops, out, fresh);
    return out;
  }
  const int token = tables.token_of[look];
  Action action = action_of(automaton, state, token);
  if (action.kind == ActionKind::kAccept && look == end) {
    add_accept(out, MoveWay{MoveWay::kTables});
  } else if (action.kind == ActionKind::kShift && action.target != kNone) {
    // After an ordinary shift the next token is open, and the token is noted so that spelling
    // writes it where it is shifted. After the end token the end stays next and there is nothing
    // to write.
    LevelStep shifted{action.target, look == end ? end : kFree, look == end ? kNone : token};
    moves_on(paths, tables, reader, state, {shifted}, out, fresh);
  } else if (action.kind == ActionKind::kReduce && action.target != kNone) {
    const Rule& rule = grammar.rules[action.target];
    if (!rule.rhs.empty()) {
      // The reduction reads nothing, so its way is kTables and the lookahead stays unread: it is
      // written later, by the step that shifts it.
      add_pops(out, rule.lhs, static_cast<int>(rule.rhs.size()) - 1, one_look(tables, token),
               MoveWay{MoveWay::kTables});
    } else if (int target = transition(automaton, state, rule.lhs);
               target != kNone && target != state) {
      // An empty rule pops nothing: its goto is pushed on this state with the same lookahead. A
      // goto back to the state itself is left out, as the reduction would repeat without end.
      moves_on(paths, tables, reader, state, {LevelStep{target, look}}, out, fresh);
    }
  }
  return out;
}

// Brings every demanded summary to the fixpoint.
void solve(const Paths& paths, PhraseTables& tables) {
  while (!tables.summary_queue.empty()) {
    int index = tables.summary_queue.front();
    tables.summary_queue.pop_front();
    // Cleared before the dependents are queued below, because a summary can depend on itself and
    // must then be able to return to the queue.
    tables.summaries[index].queued = false;
    int state = index / (tables.looks + 1);
    int look = index % (tables.looks + 1);
    StateMoves fresh = summarize(paths, tables, state, look == tables.looks ? kFree : look);
    StateMoves& moves = tables.summaries[index];
    // A summary that did not change wakes nobody. The entries come from finite sets and just grow,
    // so the queue runs empty in the end.
    if (fresh.pops == moves.pops && fresh.accepted == moves.accepted) continue;
    // Only what is new is added, with its way: the ways kept were found from entries that
    // stood before them, so that spelling one always comes to an end.
    for (auto& [key, way] : fresh.ways) moves.ways.emplace(key, std::move(way));
    moves.pops = std::move(fresh.pops);
    if (fresh.accepted && !moves.accepted) moves.accept_way = std::move(fresh.accept_way);
    moves.accepted = fresh.accepted;
    for (int dependent : moves.dependents) {
      if (tables.summaries[dependent].queued) continue;
      tables.summaries[dependent].queued = true;
      tables.summary_queue.push_back(dependent);
    }
  }
}

// The moves above a known state from the states pushed onto it, once every summary they read
// is at the fixpoint: the reductions that pop the known state wait for the state below it.
Moves moves_from(Search& search, int base, const std::vector<LevelStep>& tops) {
  for (;;) {
    StateMoves out;
    bool fresh = false;
    moves_on(search.paths, search.tables, kNone, base, tops, out, fresh);
    // Some summary read in this round was demanded for the first time and still empty, so the
    // result may lack moves. It is thrown away and computed again after solving; a summary is
    // fresh once, so the loop ends.
    if (fresh) {
      solve(search.paths, search.tables);
      continue;
    }
    Moves moves;
    moves.accepted = out.accepted;
    for (auto& [popped, looks] : out.pops) {
      // The ways are left behind here: build_example finds the rest of the input anew, from the
      // stack on which the simulator stops.
      moves.waiting.push_back({popped.first, popped.second, std::move(looks)});
    }
    return moves;
  }
}

Moves moves_above(Search& search, int state, int top, const Looks& looks) {
  // One pushed state per lookahead, since what `top` does depends on the token that comes next.
  std::vector<LevelStep> tops;
  for (int w = 0; w < search.tables.words; ++w) {
    for_each_bit(looks[w], w * 64, [&](int bit) { tops.push_back({top, bit}); });
  }
  return moves_from(search, state, tops);
}

// The lookaheads that may come before the phrase read from `state` on `symbol`, given those
// that may come after it.
Looks looks_below(const Search& search, int state, int symbol, const Looks& looks) {
  const PhraseTables& tables = search.tables;
  const Automaton& automaton = search.paths.automaton;
  Looks below(tables.words, 0);
  if (is_token(search.paths.grammar, symbol)) {
    Action action = action_of(automaton, state, symbol);
    // A token is its own lookahead, so the result is that token or nothing: the state must shift
    // it, and at least one lookahead must be possible after it.
    if (symbol != automaton.end_token && action.kind == ActionKind::kShift && !no_looks(looks)) {
      below = one_look(tables, symbol);
    }
    return below;
  }
  auto found = tables.phrase_index.find(phrase_key(state, symbol));
  // Nothing can be read on this symbol here; the empty set makes exact_example drop the edge.
  if (found == tables.phrase_index.end()) return below;
  for (int w = 0; w < tables.words; ++w) {
    for_each_bit(looks[w], w * 64, [&](int look) {
      const std::uint64_t* row = phrase_row(tables, found->second, look);
      for (int v = 0; v < tables.words; ++v) below[v] |= row[v];
    });
  }
  return below;
}

// u from the nodes of the search, bottom first: each phrase spelled with a lookahead after it
// that the node above allows and the phrase allows before.
bool spell_prefix(const Search& search, const std::vector<const Node*>& nodes,
                  std::vector<int>& u) {
  const PhraseTables& tables = search.tables;
  const Grammar& grammar = search.paths.grammar;
  // The input starts with a token that the bottom node allows. With a single node the loop does
  // not run and `u` stays empty.
  int entry = first_bit(nodes.front()->looks.data(), tables.words);
  for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
    int state = nodes[k]->state;
    int symbol = nodes[k]->symbol;
    const Looks& after = nodes[k + 1]->looks;
    int exit = kNone;
    if (is_token(grammar, symbol)) {
      if (entry != tables.look_of[symbol]) return false;
      exit = first_bit(after.data(), tables.words);
      u.push_back(symbol);
    } else {
      auto found = tables.phrase_index.find(phrase_key(state, symbol));
      if (found == tables.phrase_index.end()) return false;
      int phrase = found->second;
      for (int look = 0; look < tables.looks && exit == kNone; ++look) {
        if (has_bit(after.data(), look) && has_bit(phrase_row(tables, phrase, look), entry)) {
          exit = look;
        }
      }
      if (exit == kNone || !spell_phrase(search.paths, tables, state, phrase, exit, entry, u)) {
        return false;
      }
    }
    if (exit == kNone || u.size() > search.paths.bounds.tokens) return false;
    // The lookahead after this symbol is the first token of the next one, which makes neighbouring
    // phrases fit. The last exit is the option's token, as the top node's set holds nothing else.
    entry = exit;
  }
  return true;
}

// The moves of the option itself, from its state with its token next; false when it has none.
bool option_moves(Search& search, const Option& option, Moves& moves) {
  const Paths& paths = search.paths;
  const Automaton& automaton = paths.automaton;
  const PhraseTables& tables = search.tables;
  int look = tables.look_of[option.token];
  if (option.kind == ActionKind::kShift) {
    int target = transition(automaton, option.state, option.token);
    if (target == kNone) return false;
    // After the shift the next token is open, except that after the end token the end stays next.
    bool at_end = option.token == automaton.end_token;
    moves = moves_from(search, option.state, {LevelStep{target, at_end ? look : kFree}});
    return true;
  }
  const Rule& rule = paths.grammar.rules[option.rule];
  if (!rule.rhs.empty()) {
    // The reduction pops the option's state and the states under it, one per symbol in all. With
    // three symbols it waits with 2 pops, and exact_example takes the goto three edges further
    // down.
    moves.waiting.push_back(
        {rule.lhs, static_cast<int>(rule.rhs.size()) - 1, one_look(tables, option.token)});
    return true;
  }
  // An empty rule pops nothing, so its goto lies on the option's own state and its moves can be
  // followed at once, with the conflict's token still unread.
  int target = transition(automaton, option.state, rule.lhs);
  if (target == kNone) return false;
  moves = moves_from(search, option.state, {LevelStep{target, look}});
  return true;
}

// Spells the input of a summary's entry (`symbol` kNone: of its acceptance) from the ways
// kept; false past the token bound, or nested too deep.
bool spell_way(const Paths& paths, const PhraseTables& tables, int state, int look, int symbol,
               int below, int bit, std::vector<int>& out, int depth);

bool spell_path(const Paths& paths, const PhraseTables& tables, int base,
                const std::vector<LevelStep>& path, std::vector<int>& out, int depth) {
  for (std::size_t k = 0; k < path.size(); ++k) {
    const LevelStep& step = path[k];
    // A step after the first replaced the state before it, which was popped alone, hence `below`
    // 0. What is spelled is the input that the earlier state read until that reduction, up to the
    // lookahead of this step.
    if (k > 0) {
      if (!spell_way(paths, tables, path[k - 1].state, path[k - 1].look, step.symbol, 0, step.look,
                     out, depth + 1)) {
        return false;
      }
      continue;
    }
    // The first step pushed a token, a phrase or, with neither set, a state that took no input, as
    // after an empty rule.
    if (step.token != kNone) out.push_back(step.token);
    if (step.phrase == kNone) continue;
    // Phrases are pushed where the next token was still open, so whichever token can start the
    // phrase before this exit will do.
    int entry = first_bit(phrase_row(tables, step.phrase, step.look), tables.words);
    if (entry == kNone || !spell_phrase(paths, tables, base, step.phrase, step.look, entry, out)) {
      return false;
    }
  }
  return true;
}

bool spell_way(const Paths& paths, const PhraseTables& tables, int state, int look, int symbol,
               int below, int bit, std::vector<int>& out, int depth) {
  if (depth > kSpellDepth || out.size() > paths.bounds.tokens) return false;
  const StateMoves& moves = tables.summaries[summary_of(tables, state, look)];
  const MoveWay* way = &moves.accept_way;
  if (symbol != kNone) {
    auto found = moves.ways.find({symbol, below, bit});
    if (found == moves.ways.end()) return false;
    way = &found->second;
  }
  switch (way->kind) {
    case MoveWay::kMerge:
      // The same entry in the same state, now with the lookahead fixed to the one that gave it.
      return spell_way(paths, tables, state, way->look, symbol, below, bit, out, depth + 1);
    case MoveWay::kClosing: {
      // Spells the rest of the item's rule so that `bit` can follow it; the token of `bit` itself
      // is left to the step that shifts it.
      int entry = first_bit(rest_row(tables, way->place, bit), tables.words);
      return entry != kNone && spell_rest(paths, tables, way->place, bit, entry, out);
    }
    case MoveWay::kTables:
      return true;
    case MoveWay::kLevel:
      break;
  }
  if (way->path.empty() || !spell_path(paths, tables, state, way->path, out, depth + 1)) {
    return false;
  }
  const LevelStep& last = way->path.back();
  // The entry belongs to the last state pushed, which has one more state to pop, namely this one:
  // `below` 1 here is 2 there. An acceptance pops nothing and passes 0.
  return spell_way(paths, tables, last.state, last.look, symbol, symbol == kNone ? 0 : below + 1,
                   bit, out, depth + 1);
}

// The rest of the input after the token, from the stack the simulator stopped on: the
// summaries followed down the stack to an acceptance, then each spelled.
bool complete_from(const Paths& paths, PhraseTables& tables, const std::vector<int>& stack,
                   std::vector<int>& v) {
  // A configuration of the search: the simulator's stack unchanged up to index `under`, with one
  // state on top of it. Each entry taken pops down into that stack and pushes its goto, so two
  // numbers and a lookahead describe the whole stack.
  struct Place {
    int under = 0;  // the index of the state below the top
    int top = kNone;
    int look = kFree;
    int parent = kNone;
    int symbol = kNone;  // the entry of the parent's summary that led here
    int below = 0;
  };
  for (;;) {
    bool fresh = false;
    std::vector<Place> places{{static_cast<int>(stack.size()) - 2, stack.back(), kFree, kNone}};
    std::set<std::tuple<int, int, int>> seen{{places[0].under, places[0].top, kFree}};
    int accepted = kNone;
    for (std::size_t at = 0; at < places.size() && accepted == kNone; ++at) {
      // Copied, because push_back below may move the vector.
      const Place place = places[at];
      const StateMoves& moves =
          consult(tables, kNone, summary_of(tables, place.top, place.look), fresh);
      if (moves.accepted) accepted = static_cast<int>(at);
      for (const auto& [entry, looks] : moves.pops) {
        // Copied out of the binding, which clang 14 cannot capture.
        const std::pair<int, int> popped = entry;
        // The top goes and popped.second states beneath it: with `under` 4 and 2 to pop, the goto
        // is taken on stack[2]. A negative index would pop more than the stack holds.
        int exposed = place.under - popped.second;
        if (exposed < 0) continue;
        int next = transition(paths.automaton, stack[exposed], popped.first);
        if (next == kNone) continue;
        for (int w = 0; w < tables.words; ++w) {
          for_each_bit(looks[w], w * 64, [&](int bit) {
            if (seen.insert({exposed, next, bit}).second) {
              places.push_back(
                  {exposed, next, bit, static_cast<int>(at), popped.first, popped.second});
            }
          });
        }
      }
    }
    // Summaries demanded in this round were empty when read, so the search starts over once they
    // are solved, even where it has already met an acceptance.
    if (fresh) {
      solve(paths, tables);
      continue;
    }
    if (accepted == kNone) return false;
    std::vector<int> chain;
    for (int at = accepted; at != kNone; at = places[at].parent) chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    v.clear();
    for (std::size_t k = 0; k < chain.size(); ++k) {
      const Place& place = places[chain[k]];
      // A place before the last spells the entry that led to the next place; the last spells its
      // acceptance, which symbol kNone stands for.
      bool spelled =
          k + 1 < chain.size()
              ? spell_way(paths, tables, place.top, place.look, places[chain[k + 1]].symbol,
                          places[chain[k + 1]].below, places[chain[k + 1]].look, v, 0)
              : spell_way(paths, tables, place.top, place.look, kNone, 0, 0, v, 0);
      if (!spelled) return false;
    }
    return true;
  }
}

// Builds the example from the nodes of a successful search, bottom first.
bool build_example(const Search& search, const Option& option,
                   const std::vector<const Node*>& nodes, Example& example) {
  const Paths& paths = search.paths;
  // Built apart from `example`, which is left as it was when a step fails.
  Example trial{{}, option.token, {}};
  if (!spell_prefix(search, nodes, trial.u)) return false;
  // When the conflict's token is the end of the input nothing can follow it, and `v` stays empty.
  // Otherwise the run on `u` and the token gives the stack from which the rest is sought.
  if (option.token != paths.automaton.end_token) {
    ParseRun run = simulate(paths.grammar, paths.automaton, trial, option, true);
    if (!run.reached || !complete_from(paths, search.tables, run.stack, trial.v)) return false;
  }
  if (!accepts(paths, trial, option)) return false;
  example = std::move(trial);
  return true;
}

// The key of a node for the search's set of nodes seen.
std::vector<std::uint64_t> node_key(const Node& node) {
  // Parent, symbol and depth are left out, since what can happen further down does not depend on
  // them. Lookahead sets have the same number of words in all nodes, so each waiting move takes a
  // fixed length and different nodes cannot run together into one key.
  std::vector<std::uint64_t> key{static_cast<std::uint64_t>(node.state),
                                 static_cast<std::uint64_t>(node.done)};
  key.insert(key.end(), node.looks.begin(), node.looks.end());
  for (const Waiting& wait : node.waiting) {
    key.push_back(static_cast<std::uint64_t>(wait.symbol) << 32 |
                  static_cast<std::uint32_t>(wait.pops));
    key.insert(key.end(), wait.looks.begin(), wait.looks.end());
  }
  return key;
}

}  // namespace

// Tells whether a state other than 0 leads, by a goto or by a shift of a token other than the end,
// into a state that can accept.
bool accepts_elsewhere(const Automaton& automaton) {
  const int n_states = static_cast<int>(automaton.states.size());
  std::vector<char> accepting(n_states, 0);
  for (int state = 0; state < n_states; ++state) {
    const ParserState& entry = automaton.states[state];
    accepting[state] = entry.default_accept;
    for (const Action& action : entry.actions) {
      bool end_shift = action.kind == ActionKind::kShift && action.token == automaton.end_token;
      if (end_shift || action.kind == ActionKind::kAccept) accepting[state] = 1;
    }
  }
  // State 0 is left out, as an accepting state right above it is the ordinary case, such as the
  // one its goto on the start symbol leads to.
  for (int state = 1; state < n_states; ++state) {
    for (const std::vector<Action>* list :
         {&automaton.states[state].actions, &automaton.states[state].gotos}) {
      for (const Action& action : *list) {
        bool into = action.kind == ActionKind::kShift && action.target >= 0 &&
                    action.target < n_states && accepting[action.target] != 0;
        if (into && action.token != automaton.end_token) return true;
      }
    }
  }
  return false;
}

ExactOutcome exact_example(const Paths& paths, PhraseTables& tables, const Option& option,
                           Example& example) {
  // Giving up says nothing about the option, unlike kNoInput. An option's state that cannot be
  // reached from state 0 ends here too.
  if (!tables.usable || option.state < 0 || tables.depth[option.state] == kNone ||
      tables.look_of[option.token] == kNone) {
    return ExactOutcome::kGaveUp;
  }
  Search search{paths, tables};
  Moves start;
  if (!option_moves(search, option, start)) return ExactOutcome::kNoInput;
  std::vector<Node> nodes(1);
  nodes[0].state = option.state;
  nodes[0].looks = one_look(tables, option.token);
  nodes[0].waiting = std::move(start.waiting);
  nodes[0].done = start.accepted;
  auto finish = [&](int index) {
    std::vector<const Node*> chain;
    // Following the parents from the node found gives the chain with the bottom of the stack
    // first, the order that spell_prefix reads. The pointers are taken once the search adds no
    // more nodes.
    for (int at = index; at != kNone; at = nodes[at].parent) chain.push_back(&nodes[at]);
    return build_example(search, option, chain, example) ? ExactOutcome::kFound
                                                         : ExactOutcome::kGaveUp;
  };
  // State 0 has no stack below it, so its moves must have accepted already; waiting reductions
  // would have nothing to pop.
  if (option.state == 0) return nodes[0].done ? finish(0) : ExactOutcome::kNoInput;
  if (!nodes[0].done && nodes[0].waiting.empty()) return ExactOutcome::kNoInput;
  std::set<std::vector<std::uint64_t>> seen;
  using Entry = std::pair<int, int>;  // depth below the option's state plus depth from state 0
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  // The smallest sum comes first, so short stacks are tried before long ones; equal sums go by
  // node number, the older node first.
  queue.push({tables.depth[option.state], 0});
  while (!queue.empty()) {
    if (nodes.size() >= paths.bounds.exact_nodes) return ExactOutcome::kGaveUp;
    int index = queue.top().second;
    queue.pop();
    for (const Edge& edge : paths.predecessors[nodes[index].state]) {
      if (tables.depth[edge.state] == kNone) continue;
      Node below;
      below.state = edge.state;
      below.symbol = edge.symbol;
      below.parent = index;
      below.depth = nodes[index].depth + 1;
      below.looks = looks_below(search, edge.state, edge.symbol, nodes[index].looks);
      // No token can come before this symbol given what must follow it, so no input builds a stack
      // over this edge.
      if (no_looks(below.looks)) continue;
      // An acceptance above the node's state counts only with state 0 right below it: note
      // [genuine acceptance]. Until then the node's waiting moves stay.
      const bool bottom = edge.state == 0 || tables.every_acceptance;
      below.done = nodes[index].done && bottom;
      for (std::size_t k = 0; !(below.done && bottom) && k < nodes[index].waiting.size(); ++k) {
        const Waiting& wait = nodes[index].waiting[k];
        if (wait.pops > 0) {
          // The reduction pops this state as well, so it waits for the next one down with one pop
          // fewer.
          below.waiting.push_back({wait.symbol, wait.pops - 1, wait.looks});
          continue;
        }
        // The reduction has popped all it needs and this state is exposed: its goto is pushed here
        // and the moves above it are followed. They may accept, or leave new reductions waiting
        // for the states below.
        int top = transition(paths.automaton, edge.state, wait.symbol);
        if (top == kNone) continue;
        Moves moves = moves_above(search, edge.state, top, wait.looks);
        below.done = below.done || moves.accepted;
        below.waiting.insert(below.waiting.end(), moves.waiting.begin(), moves.waiting.end());
      }
      // Once acceptance is settled the remaining moves do not matter; what is left is to find a
      // readable way to state 0. Without them more nodes are equal, and `seen` cuts more.
      if (below.done && bottom) below.waiting.clear();
      sort_unique(below.waiting);
      if (!below.done && below.waiting.empty()) continue;
      if (edge.state == 0) {
        // At the bottom of the stack a reduction can wait no longer, so a node that has not
        // accepted is dropped. One that has ends the search, even if its input then cannot be
        // spelled, which gives kGaveUp.
        if (!below.done) continue;
        nodes.push_back(std::move(below));
        return finish(static_cast<int>(nodes.size()) - 1);
      }
      // A node with the same state, sets and waiting moves was queued before, and going on from
      // this one would find nothing new.
      if (!seen.insert(node_key(below)).second) continue;
      queue.push({below.depth + tables.depth[below.state], static_cast<int>(nodes.size())});
      nodes.push_back(std::move(below));
    }
  }
  // The queue ran empty without reaching the bound on nodes: the stacks followed back from the
  // option's state all failed, which is the proof that no input takes it.
  return ExactOutcome::kNoInput;
}

}  // namespace lrexplain
