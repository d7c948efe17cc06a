/* A grammar that Bison rejects: the second rule has no colon. */
%token NUM
%%
sum: sum '+' NUM
   | NUM
   ;
term NUM ;
%%
