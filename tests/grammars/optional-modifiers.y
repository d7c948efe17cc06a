/* Statements of a small language: declarations with an optional list of
   modifiers, assignments and blocks.  At the start of a statement, an ID
   can be the type of a declaration without modifiers (so the empty list
   must be reduced first) or the name being assigned. */
%token ID NUM STATIC CONST
%%
program: stmts ;
stmts: %empty
     | stmts stmt
     ;
stmt: decl
    | ID '=' expr ';'
    | '{' stmts '}'
    ;
decl: mods_opt type ID ';' ;
mods_opt: %empty
        | mods_opt mod
        ;
mod: STATIC
   | CONST
   ;
type: ID ;
expr: ID
    | NUM
    ;
%%
