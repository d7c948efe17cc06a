/*
 * Adds conflicts to a random base grammar, and writes a grammar out as Bison input.
 * conflict_grammar takes the base apart into names and rule texts, appends its own rules and has
 * make_grammar build the whole anew. Its generator is seeded from the caller's seed, so a failing
 * case can be repeated.
 */
#include "testing/conflict_grammar.h"

#include <random>
#include <vector>

#include "testing/grammar_builder.h"
#include "testing/random_grammar.h"

namespace lrexplain::testing {

namespace {

constexpr int kSharedTerminals = 6;  // the pool of terminals that the shared rules reduce

std::vector<std::string> names_of(const Grammar& grammar, int is_nonterm) {
  std::vector<std::string> names;
  for (const Symbol& symbol : grammar.symbols) {
    // make_grammar adds these two itself, so passing them on would enter them twice.
    bool own = symbol.name != "$default" && symbol.name != "$";
    if (own && symbol.is_nonterm == is_nonterm) names.push_back(symbol.name);
  }
  return names;
}

}  // namespace

Grammar conflict_grammar(std::uint32_t seed, int n_symbols, int shared_percent) {
  Grammar base = random_grammar(seed, n_symbols, GrammarStyle::kRealistic);
  std::vector<std::string> terminals = names_of(base, 0);
  std::vector<std::string> nonterminals = names_of(base, 1);
  std::vector<std::string> rules;
  for (const Rule& rule : base.rules) rules.push_back(rule_text(rule));
  std::mt19937 rng(seed ^ 0x9e3779b9u);
  int pool = std::min(kSharedTerminals, static_cast<int>(terminals.size()));
  for (std::size_t a = 1; a < nonterminals.size(); ++a) {
    // The draw is 0 to 99, so 0 percent adds no rule and 100 percent adds one to each nonterminal
    // but the first, which the loop leaves out.
    if (static_cast<int>(rng() % 100) >= shared_percent) continue;
    rules.push_back(nonterminals[a] + ": " + terminals[rng() % pool]);
  }
  return make_grammar(terminals, nonterminals, rules);
}

std::string bison_text(const Grammar& grammar) {
  std::string text;
  for (const std::string& name : names_of(grammar, 0)) text += "%token " + name + "\n";
  if (!grammar.rules.empty()) text += "%start " + grammar.rules[0].lhs_name + "\n";
  text += "%%\n";
  for (const Rule& rule : grammar.rules) text += rule_text(rule) + " ;\n";
  return text;
}

}  // namespace lrexplain::testing
