/* C-like expressions with casts: in "( ID )" the ID can be a type name
   (a cast follows) or a variable in parentheses, and the token after
   it, ')', does not tell which. */
%token ID NUM INT
%%
stmts: %empty
     | stmts expr ';'
     ;
expr: unary
    | expr '+' unary
    ;
unary: primary
     | '(' type_name ')' unary
     ;
primary: variable
       | NUM
       | '(' expr ')'
       ;
type_name: typedef_name
         | INT
         ;
typedef_name: ID ;
variable: ID ;
%%
