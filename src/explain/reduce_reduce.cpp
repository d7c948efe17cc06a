/*
 * Explains a reduce/reduce conflict by showing pairs of rules in which the two nonterminals can
 * each end a symbol that the token can come after. The handler prints the header and both rules,
 * then the analysis looks up the names, takes the candidate trials for the two nonterminals and
 * keeps those where the token matches on both sides. The cache carries walks, rule texts, token
 * rows and chain texts from one conflict to the next, and prepare must fill it before anything
 * else uses it. Explanation text gathers in cache.out, which is emptied before the analysis
 * returns, so that it stays in order with what is emitted directly.
 */
#include "explain/reduce_reduce.h"

#include <cassert>

#include "explain/chains.h"

namespace lrexplain {

namespace {

constexpr std::size_t kWriteAt = 1 << 16;  // bytes of explanation text held before a write

// Gives each of the n symbols kKept slots side by side. The owner kNone marks a slot as unused, so
// no lookup for a real symbol number hits it.
void reset(SymbolTexts& texts, int n) {
  texts.owner.assign(n * SymbolTexts::kKept, kNone);
  texts.text.assign(n * SymbolTexts::kKept, std::string());
}

void prepare(const Grammar& grammar, ReduceReduceCache& cache) {
  // build_pair_walks sets this flag, so the whole set-up runs for the first conflict only. The
  // cache therefore belongs to the one grammar it was first used with.
  if (cache.walks.built) return;
  build_pair_walks(grammar, cache.walks);
  for (ChainSearch* search : {&cache.first.search, &cache.second.search, &cache.token_search}) {
    // The same chains come up in many meetings, so the searches keep the ends of their lines,
    // which depend on the rule and the phrase but not on the symbol that starts the line.
    search->keep_line_ends = true;
  }
  cache.rules.assign(grammar.n_rules(), std::string());
  for (int r = 0; r < grammar.n_rules(); ++r) append_rule(cache.rules[r], grammar, r, 0);
  for (SymbolTexts* texts :
       {&cache.first.texts, &cache.second.texts, &cache.token_at_symbol, &cache.token_after_lhs}) {
    reset(*texts, grammar.n_symbols());
  }
  int n = grammar.n_symbols();
  // One row for each symbol number, so a token's number is its row directly; the rows are filled
  // when a token is first asked for.
  cache.token_starts = BitMatrix(n, n);
  cache.token_follows = BitMatrix(n, n);
  cache.token_filled.assign(n, false);
}

TokenRows token_rows(const Relations& relations, ReduceReduceCache& cache, int token) {
  if (!cache.token_filled[token]) {
    fill_token_rows(relations, token, cache.token_starts.row(token),
                    cache.token_follows.row(token));
    cache.token_filled[token] = true;
  }
  return TokenRows{cache.token_starts.row(token), cache.token_follows.row(token)};
}

// The text of `key` for `owner`; when none of those kept is, write(text) writes it in place of
// the oldest.
template <typename Write>
const std::string& text_for(SymbolTexts& texts, int owner, int key, Write write) {
  // The slots of a key are contiguous: if kKept were 3, key 5 would have slots 15 to 17.
  int first = key * SymbolTexts::kKept;
  for (int k = first; k < first + SymbolTexts::kKept; ++k) {
    if (texts.owner[k] == owner) return texts.text[k];
  }
  // Moves every kept text one slot down, starting from the end. Owners A, B, C become new, A, B,
  // and the swaps bring the string of C to the first slot, where its storage is used again. A hit
  // moves nothing, so the oldest is the one written first, not the one used least recently.
  for (int k = first + SymbolTexts::kKept - 1; k > first; --k) {
    texts.owner[k] = texts.owner[k - 1];
    texts.text[k].swap(texts.text[k - 1]);
  }
  texts.text[first].clear();
  write(texts.text[first]);
  texts.owner[first] = owner;
  return texts.text[first];
}

// The symbols and matches of one pair of rules under one trial.
struct Meeting {
  int nonterm;  // the reduced nonterminal
  int symbol;   // the symbol of the rule it ends
  int pos;
  int rule;  // rule index
  TokenMatch match;
};

// How the token comes next in the rule of a meeting, kept by the symbol it depends on.
const std::string& token_chain_text(const Grammar& grammar, const Relations& relations,
                                    ReduceReduceCache& cache, const Meeting& half, int token) {
  const Rule& rule = grammar.rules[half.rule];
  // A match at a symbol depends on that symbol and the token; a match past the end of the rule
  // depends on the left-hand side and the token. The same symbol gives different texts in the two
  // cases, so each has its own table.
  bool at_symbol = half.match.kind == TokenMatch::Kind::kAtSymbol;
  SymbolTexts& texts = at_symbol ? cache.token_at_symbol : cache.token_after_lhs;
  int key = at_symbol ? rule.rhs[half.match.pos] : rule.lhs;
  return text_for(texts, token, key, [&](std::string& text) {
    append_token_chain(text, grammar, relations, half.match, half.rule, token, cache.token_search);
  });
}

void append_half(const Grammar& grammar, const Relations& relations, ReduceReduceCache& cache,
                 EndChains& end_chains, const Meeting& half, int token) {
  std::string& out = cache.out;
  out += '[';
  out += grammar.symbols[half.nonterm].name;
  out += "] can occur at end of [";
  out += grammar.symbols[half.symbol].name;
  out += "] at position ";
  append_number(out, half.pos);
  out += " in rule ";
  append_number(out, grammar.rules[half.rule].number);
  out += " : ";
  out += cache.rules[half.rule];
  out += '\n';
  // The end chain depends only on the nonterminal and the symbol it ends, so it is kept under the
  // symbol with the nonterminal as owner. The returned text is copied into the output at once,
  // since a later miss on the same symbol can move or overwrite it.
  out += text_for(end_chains.texts, half.nonterm, half.symbol, [&](std::string& text) {
    append_end_chain(text, grammar, relations, half.nonterm, half.symbol, "occurs at end of",
                     end_chains.search);
  });
  out += token_chain_text(grammar, relations, cache, half, token);
}

void append_meeting(const Grammar& grammar, const Relations& relations, ReduceReduceCache& cache,
                    const Meeting& first, const Meeting& second, int token) {
  cache.out += "------------------------------\n\n";
  append_half(grammar, relations, cache, cache.first, first, token);
  cache.out += '\n';
  append_half(grammar, relations, cache, cache.second, second, token);
  cache.out += "\n\n";
  // Checked after a whole meeting, so the buffer can grow past the limit by one meeting; what
  // remains below it is written by analyse_reduce_reduce.
  if (cache.out.size() >= kWriteAt) {
    write_text(cache.out);
    cache.out.clear();
  }
}

// Writes the trials that can print for the two nonterminals where the token can come next in
// both rules.
void examine_trials(const Grammar& grammar, const Relations& relations, ReduceReduceCache& cache,
                    const std::vector<PrintingTrial>& trials, int s1, int s2, int t) {
  const RuleScans& scans = cache.walks.scans;
  TokenRows rows = token_rows(relations, cache, t);
  for (const PrintingTrial& trial : trials) {
    const Rule& rule1 = grammar.rules[trial.rule1];
    // The scan for the token begins just after the symbol that the nonterminal ends. If the rule's
    // entries start at 10 and pos1 is 2, the scan starts at position 3 and its end is read from
    // entry 13.
    int end1 = scans.scan_ends[scans.start[trial.rule1] + trial.pos1 + 1];
    TokenMatch m1 = check_token_match(rows, rule1, trial.pos1 + 1, end1);
    // Both sides must match, so a failure here saves the test of the second rule.
    if (!m1.found()) continue;
    const Rule& rule2 = grammar.rules[trial.rule2];
    int end2 = scans.scan_ends[scans.start[trial.rule2] + trial.pos2 + 1];
    TokenMatch m2 = check_token_match(rows, rule2, trial.pos2 + 1, end2);
    if (!m2.found()) continue;
    append_meeting(grammar, relations, cache,
                   Meeting{s1, rule1.rhs[trial.pos1], trial.pos1, trial.rule1, m1},
                   Meeting{s2, rule2.rhs[trial.pos2], trial.pos2, trial.rule2, m2}, t);
  }
}

}  // namespace

// Prints the header and the two rules, then the analysis. The bracketed reduce comes first and the
// recorded one second, and the same order is handed on, which decides which nonterminal is sought
// in the first rule of each pair.
void handle_reduce_reduce_conflict(const Grammar& grammar, const Relations& relations,
                                   ReduceReduceCache& cache, const Conflict& conflict) {
  int state = conflict.state;
  const std::string& token = conflict.token_name;
  const std::string& bracketed_nonterm = conflict.reduce.nonterm;
  const std::string& recorded_nonterm = conflict.recorded.nonterm;
  int bracketed_ruleno = conflict.reduce.ruleno;
  int recorded_ruleno = conflict.recorded.ruleno;
  // The rules are looked up as each line is printed: with an empty rule table the run ends on
  // the half-printed "1st reducible rule" line.
  print_banner();
  emit("Reduce/reduce conflict in state %d when [%s] follows [%s] or [%s] :\n\n", state,
       token.c_str(), bracketed_nonterm.c_str(), recorded_nonterm.c_str());
  emit("  1st reducible rule (%4d) : ", bracketed_ruleno);
  print_rule(grammar, rule_index(grammar, bracketed_ruleno), 0);
  emit("\n");
  emit("  2nd reducible rule (%4d) : ", recorded_ruleno);
  print_rule(grammar, rule_index(grammar, recorded_ruleno), 0);
  emit("\n\n");
  analyse_reduce_reduce(grammar, relations, cache, bracketed_nonterm, recorded_nonterm, token);
  emit("\n");
}

void analyse_reduce_reduce(const Grammar& grammar, const Relations& relations,
                           ReduceReduceCache& cache, const std::string& first_nonterm,
                           const std::string& second_nonterm, const std::string& token) {
  int s1 = lookup_symbol(grammar, first_nonterm);
  int s2 = lookup_symbol(grammar, second_nonterm);
  int t = lookup_symbol(grammar, token);
  // Must come before printing_trials, which reads the walks built here.
  prepare(grammar, cache);
  // The trials are kept by the ordered pair (s1, s2) without the token, so a second conflict on
  // the same two nonterminals only repeats the token tests.
  examine_trials(grammar, relations, cache,
                 printing_trials(grammar, relations, cache.walks, s1, s2, cache.search), s1, s2, t);
  write_text(cache.out);
  cache.out.clear();
}

// Explains why the token comes next for one match. At a symbol, it derives the token from the
// start of that symbol; past the end of the rule, it names a rule where the left-hand side is
// followed by something that starts with the token.
void append_token_chain(std::string& text, const Grammar& grammar, const Relations& relations,
                        TokenMatch match, int rule, int token, ChainSearch& search) {
  if (match.kind == TokenMatch::Kind::kAtSymbol) {
    int y = grammar.rules[rule].rhs[match.pos];
    // When the symbol is the token itself there is nothing to derive and no text is added.
    if (y != token) append_start_derivation(text, grammar, relations, token, y, 4, search);
    return;
  }
  int lhs = grammar.rules[rule].lhs;
  // The record is looked up by left-hand side and token, so the rule it names can differ from the
  // rule of the match.
  const AfterRecord& record = relations.after(lhs, token);
  assert(record.rule != kNone && "a match after the rule has an adjacency record");
  const Rule& witness = grammar.rules[record.rule];
  text += "  [";
  text += grammar.symbols[token].name;
  text += "] occurs after [";
  text += grammar.symbols[lhs].name;
  text += "] at positions (";
  append_number(text, record.left_pos);
  text += ',';
  append_number(text, record.right_pos);
  text += ") in rule ";
  append_number(text, witness.number);
  text += " (";
  append_rule(text, grammar, record.rule, 0);
  text += ")\n";
  // The symbol at the right position may be a nonterminal that only begins with the token, in
  // which case the derivation down to the token follows.
  int y = witness.rhs[record.right_pos];
  if (y != token) append_start_derivation(text, grammar, relations, token, y, 4, search);
}

}  // namespace lrexplain
