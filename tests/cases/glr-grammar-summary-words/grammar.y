/* A GLR parser: after 'i' only the token after 'x' tells an a from a b;
   the sum is ambiguous, with a %merge on its rule. */
%glr-parser
%%
s: a 'x' 'y'
 | b 'x' 'z'
 | e
 ;
a: 'i' %dprec 1 ;
b: 'i' %dprec 2 ;
e: e '+' e %merge <pick>
 | 'n'
 ;
%%
