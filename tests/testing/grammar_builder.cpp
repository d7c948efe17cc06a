/*
 * Builds grammars from short strings and relations from grammars. Symbols are added before rules,
 * and index_rules and find_epsilons run last, over the full rule list.
 */
#include "testing/grammar_builder.h"

#include <sstream>

#include "relations/nullable.h"
#include "relations/relations.h"

namespace lrexplain::testing {

Grammar make_grammar(const std::vector<std::string>& terminals,
                     const std::vector<std::string>& nonterminals,
                     const std::vector<std::string>& rules, std::vector<int> numbers) {
  Grammar grammar;
  for (const std::string& name : terminals) add_symbol(grammar, name, false);
  add_symbol(grammar, "$default", false);
  add_symbol(grammar, "$", false);
  for (const std::string& name : nonterminals) add_symbol(grammar, name, true);
  for (std::size_t k = 0; k < rules.size(); ++k) {
    Rule rule;
    // Rules beyond the end of numbers fall back to their place: {10} with two rules gives 10 and
    // 2.
    rule.number = k < numbers.size() ? numbers[k] : static_cast<int>(k) + 1;
    // The first colon splits the rule, so a ':' token may stand on the right but not in the
    // left-hand name.
    std::size_t colon = rules[k].find(':');
    rule.lhs_name = rules[k].substr(0, colon);
    std::istringstream rhs(rules[k].substr(colon + 1));
    for (std::string name; rhs >> name;) rule.rhs_names.push_back(name);
    rule.nrhs = static_cast<int>(rule.rhs_names.size());
    add_rule(grammar, rule);
  }
  index_rules(grammar);
  find_epsilons(grammar);
  return grammar;
}

Relations build_relations(const Grammar& grammar) {
  Relations relations;
  compute_relations(grammar, relations);
  return relations;
}

}  // namespace lrexplain::testing
