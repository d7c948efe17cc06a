/* A GLR parser whose ambiguity is settled by %dprec: "ID ;" is both an
   expression and a declaration, and the declaration wins. The '+' is
   left ambiguous, with a %merge on one of the conflict's rules. */
%glr-parser
%token ID
%%
prog: %empty
    | prog stmt
    ;
stmt: expr ';' %dprec 1
    | decl ';' %dprec 2
    ;
expr: ID
    | expr '+' expr %merge <pick>
    ;
decl: ID
    | ID ID
    ;
%%
