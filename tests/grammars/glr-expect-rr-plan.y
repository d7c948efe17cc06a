/* A GLR grammar that declares both counts, where the shift of T wins over two reductions at
   once: the precedence fix and the plan take a reduce/reduce conflict away with the
   shift/reduce one, so %expect-rr goes down with %expect. */
%glr-parser
%expect 1
%expect-rr 1
%token ID T
%%
s: a T | b T ;
a: ID | ID T c ;
b: ID ;
c: ID ;
