/* A grammar whose %expect no longer matches: it declares one shift/reduce conflict, the
   dangling else, and has a second one, the unbracketed '+', so Bison exits with status 1
   after writing its report. */
%expect 1
%token IF THEN ELSE EXPR NUM
%%
stmt: IF EXPR THEN stmt
    | IF EXPR THEN stmt ELSE stmt
    | sum
    ;
sum: sum '+' sum
   | NUM
   ;
%%
