/* "ID" in a call is an a or a b: the two parses meet as e, before ')' and
   ']' alike. */
%glr-parser
%token ID
%%
call: ID '(' e ')'
    | ID '[' e ']'
    ;
e: a
 | b
 ;
a: ID ;
b: ID ;
%%
