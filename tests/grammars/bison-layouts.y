/* Layouts that Bison reads and a reader must too: string aliases used as
   symbols (as in Bison's own grammar), comments of both kinds, %empty,
   mid-rule actions, named references, <type> tags, %code blocks and
   character literals with escapes; and a dangling else. */
%code requires { typedef int value; /* } */ }
%code { static int depth = '}'; }
%union { int v; char const* s; }
%type <v> input line stmt
%token PERCENT_EXPECT "%expect"
%token PERCENT_PREC "%prec" INT "integer"
%token <s> IF "if" ELSE "else"
%%
// A '|' in a comment: | x
input: %empty { $$ = 0; }
     | input[in] line[l] { $$ = $in + $l; }
     ;
line: "%expect" "integer" '\n'  { $$ = 1; }
    | "%prec" <v>{ $$ = depth; } '\'' stmt '\\' { $$ = $2; }
    | stmt '\x41'
    ;
stmt: "if" stmt[s] { (void) "}"; } %prec "if"
    | "if" stmt "else" stmt { $$ = $2 + $4; }
    | INT { $$ = 0; } ;
    | '"' /* ; | */ stmt '"' { $$ = $2; }
    ;
%%
