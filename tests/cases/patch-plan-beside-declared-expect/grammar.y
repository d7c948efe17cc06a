/* A grammar that declares its shift/reduce conflicts with %expect: every
   precedence fix lowers that count, or Bison stops on it. */
%expect 2
%token NUM IF THEN ELSE
%%
stmt: IF exp THEN stmt
    | IF exp THEN stmt ELSE stmt
    | exp ';'
    ;
exp: NUM
   | exp '-' exp
   ;
%%
