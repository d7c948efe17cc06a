/* Two empty rules reduced on the same token: the first, which wins, leads back to a state
   that reduces it again, so that on "A" the parser pushes states without end (Bison's
   parser stops with "memory exhausted"), while the second reads "A" as x A. */
%token A
%%
s : n ;
n : e n | x A ;
e : %empty ;
x : %empty ;
%%
