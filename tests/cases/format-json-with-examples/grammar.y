/* Statements with a dangling else, a cast that reads like a parenthesised
   variable or a pair, and a mid-rule action. */
%token ID NUM IF THEN ELSE
%%
prog: stmts ;
stmts: %empty | stmts stmt ;
stmt: IF expr THEN stmt
    | IF expr THEN stmt ELSE stmt
    | expr ';'
    | '(' type ')' expr ';'
    | '(' type ',' type ')' expr ';'
    | ID { /* a label */ } ':' stmt
    ;
expr: NUM
    | var
    | '(' expr ')'
    | '(' expr ',' expr ')'
    ;
var: ID ;
type: ID ;
