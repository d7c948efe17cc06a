#include "testing/random_grammar.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "testing/grammar_builder.h"

namespace lrexplain::testing {

namespace {

using Body = std::vector<std::string>;

// The random choices and the rule lines of one grammar. Every choice is rng() % k, so the
// grammar depends on mt19937 alone and not on a library's distributions.
class Generator {
 public:
  Generator(std::uint32_t seed, int n_terminals, int n_nonterminals)
      : rng_(seed), n_terminals_(n_terminals), n_nonterminals_(n_nonterminals) {}

  int below(int k) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(k)); }
  bool chance(int percent) { return below(100) < percent; }

  int n_terminals() const { return n_terminals_; }
  int n_nonterminals() const { return n_nonterminals_; }
  std::string terminal(int i) const { return name('t', i); }
  std::string nonterminal(int i) const { return name('N', i); }
  std::string any_terminal() { return terminal(below(n_terminals_)); }
  std::string any_nonterminal() { return nonterminal(below(n_nonterminals_)); }

  void add(const std::string& lhs, const Body& body) {
    std::string line = lhs + ":";
    for (const std::string& name : body) line += " " + name;
    rules_.push_back(line);
  }
  void add(int lhs, const Body& body) { add(nonterminal(lhs), body); }

  // Appends a copy of a rule already there, so that two rules give the same pairs.
  void duplicate_one() { rules_.push_back(rules_[below(static_cast<int>(rules_.size()))]); }

  // Fisher-Yates with rng() % k: the left-hand sides no longer come in groups, and a rule can
  // stand before the rules that make its symbols nullable.
  void shuffle() {
    for (int i = static_cast<int>(rules_.size()) - 1; i > 0; --i) {
      std::swap(rules_[i], rules_[below(i + 1)]);
    }
  }

  Grammar build() const {
    std::vector<std::string> terminals;
    std::vector<std::string> nonterminals;
    for (int i = 0; i < n_terminals_; ++i) terminals.push_back(terminal(i));
    for (int i = 0; i < n_nonterminals_; ++i) nonterminals.push_back(nonterminal(i));
    return make_grammar(terminals, nonterminals, rules_);
  }

 private:
  std::mt19937 rng_;
  int n_terminals_;
  int n_nonterminals_;
  std::vector<std::string> rules_;

  static std::string name(char letter, int i) {
    std::string text(1, letter);
    text += std::to_string(i);
    return text;
  }
};

// --- Tangled grammars -------------------------------------------------------------------

// Nonterminals meant to be nullable: each gets an empty rule or a rule of members of the
// pool (which may or may not bottom out in an empty rule).
std::vector<int> add_nullable_pool(Generator& g) {
  std::vector<int> pool;
  for (int a = 0; a < g.n_nonterminals(); ++a) {
    if (g.chance(35)) pool.push_back(a);
  }
  if (pool.empty()) pool.push_back(g.below(g.n_nonterminals()));
  for (int a : pool) {
    Body body;
    if (g.chance(50)) {
      for (int k = 1 + g.below(3); k > 0; --k) {
        body.push_back(g.nonterminal(pool[g.below(static_cast<int>(pool.size()))]));
      }
    }
    g.add(a, body);
  }
  return pool;
}

std::string pool_symbol(Generator& g, const std::vector<int>& pool) {
  return g.nonterminal(pool[g.below(static_cast<int>(pool.size()))]);
}

// A symbol of a tangled rule: nullable candidates are as common as the other nonterminals
// and the terminals, so that scans run past them often.
std::string tangled_symbol(Generator& g, const std::vector<int>& pool) {
  int kind = g.below(3);
  if (kind == 0) return pool_symbol(g, pool);
  return kind == 1 ? g.any_nonterminal() : g.any_terminal();
}

Body tangled_symbols(Generator& g, const std::vector<int>& pool, int count) {
  Body body;
  for (int k = 0; k < count; ++k) body.push_back(tangled_symbol(g, pool));
  return body;
}

Body joined(Body front, const Body& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

Body tangled_body(Generator& g, const std::vector<int>& pool, int lhs) {
  std::string self = g.nonterminal(lhs);
  switch (g.below(10)) {
    case 0:
      return {};
    case 1:
      return {g.any_nonterminal()};  // a unit rule, possibly lhs: lhs
    case 2:
      return joined({self}, tangled_symbols(g, pool, 1 + g.below(3)));  // left recursion
    case 3:
      return joined(tangled_symbols(g, pool, 1 + g.below(3)), {self});  // right recursion
    case 4: {
      std::string x = tangled_symbol(g, pool);
      std::string y = tangled_symbol(g, pool);
      const Body shapes[] = {{x, x}, {x, y, x, y}, {x, y, x}, {y, x, x, y, x}};
      return shapes[g.below(4)];
    }
    case 5: {
      Body body;  // every symbol meant to be nullable
      for (int k = 1 + g.below(4); k > 0; --k) body.push_back(pool_symbol(g, pool));
      return body;
    }
    case 6: {  // left recursion behind a nullable prefix
      Body prefix = {pool_symbol(g, pool), self};
      return joined(prefix, tangled_symbols(g, pool, g.below(3)));
    }
    default:
      return tangled_symbols(g, pool, 1 + g.below(5));
  }
}

// A cycle of unit rules through 2 to 4 nonterminals.
void add_unit_cycle(Generator& g) {
  std::vector<int> members;
  for (int k = 2 + g.below(3); k > 0; --k) members.push_back(g.below(g.n_nonterminals()));
  for (std::size_t k = 0; k < members.size(); ++k) {
    g.add(members[k], {g.nonterminal(members[(k + 1) % members.size()])});
  }
}

// c0: c1, c1: c2, ..., c(m-1): (empty), in this order, so that each pass of the nullable
// search marks one more link (unless the rules get shuffled).
void add_nullable_chain(Generator& g) {
  std::vector<int> links;
  for (int k = 2 + g.below(4); k > 0; --k) links.push_back(g.below(g.n_nonterminals()));
  for (std::size_t k = 0; k + 1 < links.size(); ++k) {
    g.add(links[k], {g.nonterminal(links[k + 1])});
  }
  g.add(links.back(), {});
}

// a: b x and b: a y (left), or a: x b and b: y a (right).
void add_mutual_recursion(Generator& g, bool left) {
  int a = g.below(g.n_nonterminals());
  int b = g.below(g.n_nonterminals());
  std::string x = g.any_terminal();
  std::string y = g.any_terminal();
  g.add(a, left ? Body{g.nonterminal(b), x} : Body{x, g.nonterminal(b)});
  g.add(b, left ? Body{g.nonterminal(a), y} : Body{y, g.nonterminal(a)});
}

Grammar tangled_grammar(std::uint32_t seed, int n_symbols) {
  int n_nonterminals = std::max(2, (n_symbols - 2) * 3 / 5);
  Generator g(seed, n_symbols - 2 - n_nonterminals, n_nonterminals);
  std::vector<int> pool = add_nullable_pool(g);
  for (int a = 0; a < n_nonterminals; ++a) {
    for (int k = 1 + g.below(3); k > 0; --k) g.add(a, tangled_body(g, pool, a));
  }
  if (g.chance(50)) add_unit_cycle(g);
  if (g.chance(50)) add_nullable_chain(g);
  if (g.chance(40)) add_mutual_recursion(g, true);
  if (g.chance(40)) add_mutual_recursion(g, false);
  if (g.chance(25)) g.duplicate_one();
  if (g.chance(50)) g.shuffle();
  return g.build();
}

// --- Realistic grammars -----------------------------------------------------------------

constexpr int kWindow = 12;        // a nonterminal mostly uses the next kWindow nonterminals
constexpr int kCommonTokens = 24;  // punctuation-like terminals shared by many rules

std::string common_token(Generator& g) {
  return g.terminal(g.below(std::min(kCommonTokens, g.n_terminals())));
}

std::string realistic_symbol(Generator& g, int lhs, int terminal_percent = 45) {
  if (g.chance(terminal_percent)) return g.chance(50) ? common_token(g) : g.any_terminal();
  int next = lhs + 1 + g.below(kWindow);
  if (next >= g.n_nonterminals() || g.chance(5)) return g.any_nonterminal();
  return g.nonterminal(next);
}

// 1 to 6 symbols, mostly 1 to 3; the first is a terminal a little more often than the others,
// as in the many rules that open with a keyword.
Body realistic_body(Generator& g, int lhs) {
  int length = 1 + g.below(3) + (g.chance(25) ? g.below(4) : 0);
  Body body;
  for (int k = 0; k < length; ++k) body.push_back(realistic_symbol(g, lhs, k == 0 ? 52 : 45));
  return body;
}

Grammar realistic_grammar(std::uint32_t seed, int n_symbols) {
  int n_nonterminals = std::max(2, (n_symbols - 2) * 3 / 5);
  int n_terminals = n_symbols - 2 - n_nonterminals;
  Generator g(seed, n_terminals, n_nonterminals);
  g.add(0, {g.nonterminal(1), g.terminal(0)});  // like "$accept: start $end"
  for (int a = 1; a < n_nonterminals; ++a) {
    int n_rules = 2 + g.below(2);
    if (g.chance(12)) {  // a list: a: a sep item, or a: item sep a
      std::string item = realistic_symbol(g, a);
      std::string sep = common_token(g);
      std::string self = g.nonterminal(a);
      g.add(a, g.chance(75) ? Body{self, sep, item} : Body{item, sep, self});
      --n_rules;
    }
    if (g.chance(20)) {
      g.add(a, {});
      --n_rules;
    }
    for (; n_rules > 0; --n_rules) g.add(a, realistic_body(g, a));
  }
  return g.build();
}

}  // namespace

Grammar random_grammar(std::uint32_t seed, int n_symbols, GrammarStyle style) {
  return style == GrammarStyle::kTangled ? tangled_grammar(seed, n_symbols)
                                         : realistic_grammar(seed, n_symbols);
}

std::string rule_text(const Rule& rule) {
  std::string text = rule.lhs_name + ":";
  for (const std::string& name : rule.rhs_names) text += " " + name;
  return text;
}

}  // namespace lrexplain::testing
