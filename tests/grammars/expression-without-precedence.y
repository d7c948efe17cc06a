/* Arithmetic without precedence or associativity declarations: after
   "a + b", "a * b" or "- a", a following '+' or '*' can extend either
   operand. */
%token NUM ID
%%
stmts: %empty
     | stmts exp ';'
     ;
exp: exp '+' exp
   | exp '*' exp
   | '-' exp
   | '(' exp ')'
   | NUM
   | ID
   ;
%%
