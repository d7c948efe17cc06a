/* `%left '+'` makes the reduction of "e '+' e" win on '+', so that the shift of '+' in that
   state goes; the state it led to holds the only way into the state of "e '+' 'Z'", whose two
   reduce/reduce conflicts then go with it: three conflicts in all, one of them resolved. */
%token NUM
%%
e : e '+' e | e '+' x | NUM ;
x : e '+' 'Z' p | e '+' 'Z' q ;
p : %empty ;
q : %empty ;
%%
