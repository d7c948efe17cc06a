/* Binary and unary operators with no precedence at all: each precedence fix
   groups the operator's phrase one way, NUM '-' NUM '-' NUM as
   (NUM '-' NUM) '-' NUM or as NUM '-' (NUM '-' NUM). */
%token NUM
%%
exp: NUM | exp '+' exp | exp '-' exp | exp '*' exp | '-' exp | '(' exp ')';
%%
