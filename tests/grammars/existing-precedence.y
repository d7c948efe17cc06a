/* Arithmetic where only '+' has a precedence: the fixes for the conflicts of '*' use the level
   that '+' has already, one line each, above or below it. */
%token NUM
%left '+'
%%
e: e '+' e | e '*' e | NUM ;
%%
