SET COLOR TO W/B
CLEAR
SET COLOR TO W+/B
@ 1, 4 TO 19,74 DOUBLE
SET COLOR TO BG+/B
@14, 7 TO 18,71
SET COLOR TO GR+/B
@ 2,29 SAY "CUSTOMER ENTRY"
SET COLOR TO W/B
@ 4, 7 SAY "Customer no:"
@ 5, 7 SAY "Name:"
@ 6, 7 SAY "Street:"
@ 7, 7 SAY "City:"
@ 9, 7 SAY "Credit limit:"
@10, 7 SAY "Member since:"
@11, 7 SAY "Active (Y/N):"
@15, 9 SAY "Today:"
SET COLOR TO BG+/B
@15,19 SAY DATE()
SET COLOR TO W/B
@16, 9 SAY "Balance:"
SET COLOR TO BG+/B
@16,19 SAY nBalance PICTURE "999,999.99"
SET COLOR TO W/B,B/W
@ 4,21 GET nCustNo PICTURE "999999" RANGE 1,999999
@ 5,21 GET cName PICTURE "@!" VALID !EMPTY(cName)
@ 6,21 GET cStreet
@ 7,21 GET cCity WHEN !EMPTY(cName)
@10,21 GET dSince
@ 9,21 GET nLimit PICTURE "999999.99" RANGE 0,100000
@11,21 GET lActive PICTURE "Y"
