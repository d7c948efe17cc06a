/*
 * Runs the layout's readers over one shared report position, each going on where the last stopped,
 * so rules, terminals and nonterminals must be read in that order.
 */
#include "report/sections.h"

#include "report/arrow_rules.h"
#include "report/arrow_symbols.h"
#include "report/colon_rules.h"
#include "report/colon_symbols.h"

namespace lrexplain {

void read_grammar(Grammar& grammar, Layout layout, ReportText& report) {
  switch (layout) {
    case Layout::kRuleLines:
      parse_rule_lines(grammar, report);
      break;
    case Layout::kNumberLineRule:
      parse_number_line_rules(grammar, report);
      break;
    case Layout::kColonRules:
      parse_colon_rules(grammar, report);
      break;
  }
  if (layout == Layout::kColonRules) {
    parse_colon_terminals(grammar, report);
    parse_colon_nonterms(grammar, report);
  } else {
    parse_arrow_terminals(grammar, report);
    parse_arrow_nonterms(grammar, report);
  }
  // Comes last because rules name symbols that the terminals and nonterminals readers add.
  index_rules(grammar);
}

}  // namespace lrexplain
