/* A GLR parser with ambiguities where the parses meet under one symbol:
   "ID" inside a call is an a or a b, which meet as e, before ')' and ']'
   alike; and the dangling else, whose two parses meet as stmt. */
%glr-parser
%token ID IF THEN ELSE
%%
prog: %empty
    | prog stmt
    ;
stmt: IF cond THEN stmt
    | IF cond THEN stmt ELSE stmt
    | call ';'
    | ';'
    ;
cond: ID ;
call: ID '(' e ')'
    | ID '[' e ']'
    ;
e: a
 | b
 ;
a: ID ;
b: ID ;
%%
