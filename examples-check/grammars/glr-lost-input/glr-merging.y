%glr-parser
%token-table
%define api.value.type {int}
%define api.token.prefix {examples_token_}
%code {
int yylex (void);
void yyerror (const char *);
YYSTYPE examples_pick (YYSTYPE, YYSTYPE);
}
%%

 s : a 'x' 'y' %merge <examples_pick> | b 'x' 'z' %merge <examples_pick> | e %merge <examples_pick> ;
 a : 'i' %merge <examples_pick> ;
 b : 'i' %merge <examples_pick> ;
 e : e '+' e %merge <examples_pick> | 'n' %merge <examples_pick> ;
%%
