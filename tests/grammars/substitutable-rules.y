/* A conflict on an optional nonterminal (shift/reduce) and two unit rules that meet on one token
   (reduce/reduce): precedence settles neither; writing the nonterminals out where they are used
   settles both, with the same language. */
%token ID X Y Z
%%
s: a X Z | b X Y | Z opt Z { $$ = $1 + $3; } ;
a: c ;
b: c ;
c: ID ;
opt: %empty | Z ;
