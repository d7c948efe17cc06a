/* A GLR parser where a deterministic one would lose inputs: after 'i',
   only the token after 'x' tells an a from a b, and the reduce/reduce
   conflict on 'x' is settled for a; the GLR parser takes both ways and
   accepts "i x z" too. The shift/reduce conflict on '+' is ambiguous. */
%glr-parser
%%
s: a 'x' 'y'
 | b 'x' 'z'
 | e
 ;
a: 'i' ;
b: 'i' ;
e: e '+' e
 | 'n'
 ;
%%
