/* The reduction that loses to the shift of A is needed only on inputs that hold the error
   token, "A error" the shortest: the tables reject it, where Bison's parser, handed `error`,
   recovers (state 0 shifts it) and accepts. No one types `error`: the verdict says the way
   is taken only in error recovery, never that the parser rejects the input. */
%token A B
%%
s : A B | r A error | error ;
r : %empty ;
%%
