/* A reduce/reduce conflict over twelve tokens in one state: X reduces to a or to b, and
   either may be followed by any of the tokens. Each token's examples block says the same. */
%token X TOKEN_NUMBER_01 TOKEN_NUMBER_02 TOKEN_NUMBER_03 TOKEN_NUMBER_04 TOKEN_NUMBER_05 TOKEN_NUMBER_06 TOKEN_NUMBER_07 TOKEN_NUMBER_08 TOKEN_NUMBER_09 TOKEN_NUMBER_10 TOKEN_NUMBER_11 TOKEN_NUMBER_12
%%
s : a tail | b tail ;
a : X ;
b : X ;
tail : TOKEN_NUMBER_01
     | TOKEN_NUMBER_02
     | TOKEN_NUMBER_03
     | TOKEN_NUMBER_04
     | TOKEN_NUMBER_05
     | TOKEN_NUMBER_06
     | TOKEN_NUMBER_07
     | TOKEN_NUMBER_08
     | TOKEN_NUMBER_09
     | TOKEN_NUMBER_10
     | TOKEN_NUMBER_11
     | TOKEN_NUMBER_12
     ;
