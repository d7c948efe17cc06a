/* The dangling else in a GLR parser: the two parses meet as stmt. */
%glr-parser
%token IF THEN ELSE X
%%
stmt: IF X THEN stmt
    | IF X THEN stmt ELSE stmt
    | X
    ;
%%
