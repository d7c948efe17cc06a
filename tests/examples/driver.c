/* tests/examples/driver.c: the lexer and main of the parsers that Bison builds for the examples
   check. It includes the generated parser (EXAMPLES_PARSER names it) and reads one example a
   line on standard input:

     STATE RULE<TAB>NAME NAME . NAME ...

   The names are terminal names as yytname spells them, a lone "." before the conflict's token,
   and the end token last, where the conflict is on it.
   The lexer hands out their token codes, then the end token. When RULE is above 0, the
   deterministic parser reduces by RULE (numbered as in the report) the first time it stands in
   STATE with every token before the "." shifted (the hook examples_forced_rule, patched in at
   yybackup). Standard error gets, per example, "@@ begin", "@@ tokens MARKER COUNT" (where the "."
   stands, how many tokens), the parser's trace and yyerror's messages, and "@@ end STATUS MERGES".
 */
#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* The trace prints the whole stack at each push: a deterministic parser that pushes states
   without end would reach "memory exhausted" at Bison's 10,000 states only after hundreds of
   megabytes of it. Its depth is held to what an example of its length could need: ten states a
   token and a thousand more, at most Bison's own. */
#ifdef EXAMPLES_DETERMINISTIC
static int max_depth = 10000;
#define YYMAXDEPTH max_depth
#endif

#include EXAMPLES_PARSER

static int *codes;       /* the example's token codes */
static int ntokens;      /* how many */
static int next_token;   /* the next one yylex hands out */
static int marker;       /* how many come before the "." (-1: no ".") */
static int forced_state; /* where to force a reduction (-1: nowhere) */
static int forced_rule;  /* by which rule */
static int merges;       /* how often the merging parser merged two parses */

int yylex(void) { return next_token < ntokens ? codes[next_token++] : 0; }

void yyerror(const char *message) { fprintf(stderr, "@@ yyerror %s\n", message); }

#ifdef EXAMPLES_MERGING
YYSTYPE examples_pick(YYSTYPE first, YYSTYPE second) {
  (void)second;
  ++merges;
  return first;
}
#endif

int examples_forced_rule(int state, int has_lookahead) {
  int rule = forced_rule;
  if (rule <= 0 || state != forced_state || next_token - has_lookahead != marker) return 0;
  fprintf(stderr, "@@ forced rule %d in state %d\n", rule, state);
  forced_rule = 0;
  return rule + 1; /* the tables count from 1 where the report and the trace count from 0 */
}

/* The token code of each token symbol, from the parser's own translation table. */
static int code_of(int symbol) {
  int code;
  for (code = 0; code <= YYMAXUTOK; ++code) {
    if (YYTRANSLATE(code) == symbol) return code;
  }
  return -1;
}

/* Whether `name` starts at `at` and ends at a blank or at the end. */
static int name_is_at(const char *at, const char *name, size_t n) {
  return strncmp(at, name, n) == 0 && (at[n] == ' ' || at[n] == '\0');
}

/* The longest token name (or the lone ".") that starts at `at`; its symbol, YYNTOKENS for the
   ".", -1 for none. The end token, as the report ("$end") or yytname spells it, is symbol 0. */
static int name_at(const char *at, size_t *length) {
  int symbol, best = -1;
  *length = 0;
  if (name_is_at(at, ".", 1)) best = YYNTOKENS, *length = 1;
  if (name_is_at(at, "$end", 4) && *length < 4) best = 0, *length = 4;
  for (symbol = 0; symbol < YYNTOKENS; ++symbol) {
    const char *name = yytname[symbol];
    size_t n = strlen(name);
    if (n > *length && name_is_at(at, name, n)) {
      best = symbol;
      *length = n;
    }
  }
  return best;
}

/* Reads the names of `text` into codes; 0 when a name is unknown or the end token is not the
   last one. */
static int read_names(const char *text) {
  const char *at = text;
  ntokens = 0;
  marker = -1;
  while (*at != '\0') {
    size_t length;
    int symbol;
    while (*at == ' ') ++at;
    if (*at == '\0') break;
    symbol = name_at(at, &length);
    if (symbol < 0 || (ntokens > 0 && codes[ntokens - 1] == 0)) {
      fprintf(stderr, "@@ unknown token at: %s\n", at);
      return 0;
    }
    if (symbol == YYNTOKENS)
      marker = ntokens;
    else
      codes[ntokens++] = code_of(symbol);
    at += length;
  }
  return 1;
}

/* A parse that runs past the time limit or crashes (Bison's GLR parsers can take exponential
   time on a highly ambiguous grammar, and overflow the stack) jumps back here; after three
   parses over the limit the rest are skipped. The examples are short: a parse that ends takes
   well under a millisecond, one that a second does not end is exponential, and a longer limit
   only made the test wait (5 s a parse were 45 s of a grammar's test). */
enum { kTimeLimitSeconds = 1 };
static sigjmp_buf escape;
static int overtime;
static char signal_stack[1 << 16];

static void on_signal(int number) { siglongjmp(escape, number); }

static void catch_signals(void) {
  stack_t stack;
  struct sigaction action;
  stack.ss_sp = signal_stack;
  stack.ss_size = sizeof signal_stack;
  stack.ss_flags = 0;
  sigaltstack(&stack, NULL);
  memset(&action, 0, sizeof action);
  action.sa_handler = on_signal;
  action.sa_flags = SA_ONSTACK | SA_NODEFER;
  sigaction(SIGALRM, &action, NULL);
  sigaction(SIGSEGV, &action, NULL);
}

static int guarded_parse(void) {
  int number;
  if (overtime >= 3) {
    fprintf(stderr, "@@ died skipped after three parses over the time limit\n");
    return -3;
  }
  number = sigsetjmp(escape, 1);
  if (number == 0) {
    int status;
    alarm(kTimeLimitSeconds);
    status = yyparse();
    alarm(0);
    return status;
  }
  alarm(0);
  if (number == SIGALRM) ++overtime;
  fprintf(stderr, "@@ died %s\n", number == SIGALRM ? "over the time limit of 1 s" : "crash");
  return -3;
}

static void run_example(char *line) {
  char *names = strchr(line, '\t');
  int status = -1;
  fprintf(stderr, "@@ begin\n");
  forced_state = -1;
  forced_rule = 0;
  merges = 0;
  next_token = 0;
  if (names != NULL && sscanf(line, "%d %d", &forced_state, &forced_rule) == 2 &&
      read_names(names + 1)) {
    fprintf(stderr, "@@ tokens %d %d\n", marker, ntokens);
#ifdef EXAMPLES_DETERMINISTIC
    max_depth = ntokens < 900 ? 10 * ntokens + 1000 : 10000;
#endif
    status = guarded_parse();
  }
  fprintf(stderr, "@@ end %d %d\n", status, merges);
}

int main(void) {
  char *line = NULL;
  size_t capacity = 0;
  ssize_t length;
#if YYDEBUG
  yydebug = 1;
#endif
  /* The trace is read once the run has ended: one write per number would make a long one slow. */
  setvbuf(stderr, NULL, _IOFBF, 1 << 16);
  catch_signals();
  while ((length = getline(&line, &capacity, stdin)) > 0) {
    if (line[length - 1] == '\n') line[length - 1] = '\0';
    codes = realloc(codes, (size_t)length * sizeof *codes + sizeof *codes);
    if (codes == NULL) return 2;
    run_example(line);
  }
  free(line);
  free(codes);
  return 0;
}
