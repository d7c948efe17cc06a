/* Statements with if, if-else and while: an ELSE after a nested if can
   belong to either if. */
%token IF ELSE WHILE ID NUM
%%
stmts: %empty
     | stmts stmt
     ;
stmt: IF '(' expr ')' stmt
    | IF '(' expr ')' stmt ELSE stmt
    | WHILE '(' expr ')' stmt
    | ID '=' expr ';'
    | '{' stmts '}'
    ;
expr: ID
    | NUM
    ;
%%
