SET COLOR TO W/N
CLEAR
SET COLOR TO GR+/R
@ 0, 0 TO  6,40 DOUBLE
SET COLOR TO W+/R
@ 1,17 SAY "Sign in"
SET COLOR TO W/R
@ 3, 3 SAY "User:"
@ 4, 3 SAY "Password:"
@ 5, 3 SAY "PIN:"
SET COLOR TO R+/R
@ 5,38 SAY tries PICTURE "9"
SET COLOR TO W/N,N/W
@ 4,14 GET password WHEN user[0]
@ 3,14 GET user PICTURE "@!" VALID user_ok(user)
@ 5,14 GET pin PICTURE "9999" RANGE 1000,9999
