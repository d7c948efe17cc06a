/* A GLR parser on a grammar with a derivation cycle (a derives itself
   through c): the runs over every way never end, so the count of the
   lost input's parses stops at its bound. */
%glr-parser
%%
s: a 'x' 'y'
 | b 'x' 'z'
 ;
a: 'i'
 | c
 ;
c: a ;
b: 'i' ;
%%
