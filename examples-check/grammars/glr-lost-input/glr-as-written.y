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

 s : a 'x' 'y' | b 'x' 'z' | e ;
 a : 'i' ;
 b : 'i' ;
 e : e '+' e | 'n' ;
%%
