/* A GLR parser whose rules already carry %dprec where the parses meet,
   one on each rule but for one (the advice gives the other a value that
   keeps its own), and a %merge shared by the rules of another symbol. */
%glr-parser
%token ID NUM
%%
prog: %empty
    | prog stmt
    ;
stmt: expr ';'
    | decl ';' %dprec 3
    ;
expr: ID
    ;
decl: ID
    ;
item: key %merge <pick>
    | word %merge <pick>
    ;
key: NUM ;
word: NUM ;
stmt: '[' item ']' ;
%%
