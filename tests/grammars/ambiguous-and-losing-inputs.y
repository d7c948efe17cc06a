/* One shift/reduce conflict on B after A: "A B D" reads both ways, and the parser, which
   shifts, rejects "A B E", which only the reduction of the empty x reads. */
%token A B D E
%%
s : A x B D | A B D | A x B E ;
x : %empty ;
%%
