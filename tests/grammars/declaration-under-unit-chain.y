/* A declaration whose modifiers may be empty, under a chain of seven unit rules with long
   names: before an ID the parser cannot tell an empty list of modifiers from the start of an
   assignment, and the derivation of the reduction runs down the whole chain. */
%token ID STATIC
%%
program: statement ;
statement: declaration_wrapper_level_one ID ';' | ID '=' ID ';' ;
declaration_wrapper_level_one: declaration_wrapper_level_two ;
declaration_wrapper_level_two: declaration_wrapper_level_three ;
declaration_wrapper_level_three: declaration_wrapper_level_four ;
declaration_wrapper_level_four: declaration_wrapper_level_five ;
declaration_wrapper_level_five: declaration_wrapper_level_six ;
declaration_wrapper_level_six: declaration_wrapper_level_seven ;
declaration_wrapper_level_seven: optional_modifiers ;
optional_modifiers: %empty | optional_modifiers STATIC ;
