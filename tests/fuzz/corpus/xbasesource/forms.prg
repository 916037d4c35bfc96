* every form the reader knows
#include "boxes.ch"
PRIVATE cName := Space(20), nAge := 0, dBorn := CToD(""), lOk := .F.
STORE 0.00 TO nPay
set colo to W+/B, GR+/RB
clea
/* a block
   comment */ @ 2, 3 say "Name: " + chr(34) + ['] + 'x' get cName ;
       pict "@!" vali !Empty(cName) && checked
@ 3,3 SAY 'Age:' GET nAge RANGE 0, 130 WHEN lOk COLOR "W/N,N/W"
@ 4,3 GET dBorn; @ 5,3 GET lOk
SetColor("BG*/N")
@ 6,3 SAY nPay PICTURE "@S5 999.99"
@ nRow,5 SAY &cMacro
@ 8,0 CLEAR TO 8,79
@ 1,1 TO 20,70 DOUBLE
@ 9,1 CLEAR
CLS
NOTE end
