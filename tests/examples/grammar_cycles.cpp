// tests/examples/grammar_cycles.cpp: A =>+ A where a rule A -> x B y has x and y nullable and
// B =>* A; a depth-first search over those unit steps finds it.
#include "examples/grammar_cycles.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "testing/chain_check.h"

namespace lrexplain::testing {

namespace {

using Steps = std::map<std::string, std::set<std::string>>;

// For each nonterminal, the nonterminals it derives alone in one rule.
Steps unit_steps(const std::map<int, GrammarRule>& rules) {
  std::set<std::string> nullable = nullable_names(rules), nonterminals;
  for (const auto& [number, rule] : rules) nonterminals.insert(rule.lhs);
  Steps steps;
  for (const auto& [number, rule] : rules) {
    for (std::size_t i = 0; i < rule.rhs.size(); ++i) {
      bool rest_nullable = true;
      for (std::size_t j = 0; j < rule.rhs.size(); ++j) {
        if (j != i && nullable.count(rule.rhs[j]) == 0) rest_nullable = false;
      }
      if (rest_nullable && nonterminals.count(rule.rhs[i])) steps[rule.lhs].insert(rule.rhs[i]);
    }
  }
  return steps;
}

// Whether a walk from `from` comes back to a nonterminal on its path; `done` holds those
// already searched in full.
bool reaches_cycle(const Steps& steps, const std::string& from, std::set<std::string>& on_path,
                   std::set<std::string>& done, std::string& witness) {
  if (on_path.count(from)) return witness = from, true;
  if (done.count(from)) return false;
  on_path.insert(from);
  auto found = steps.find(from);
  if (found != steps.end()) {
    for (const std::string& next : found->second) {
      if (reaches_cycle(steps, next, on_path, done, witness)) return true;
    }
  }
  on_path.erase(from);
  done.insert(from);
  return false;
}

}  // namespace

std::string derivation_cycle(const std::string& report) {
  Steps steps = unit_steps(read_rules(report));
  std::set<std::string> on_path, done;
  std::string witness;
  for (const auto& [from, to] : steps) {
    if (reaches_cycle(steps, from, on_path, done, witness)) return witness;
  }
  return "";
}

}  // namespace lrexplain::testing
