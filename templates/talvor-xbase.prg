/*
 * Runtime for the xBase programs that templates/xbase.tem writes (Harbour).
 *
 *    hbmk2 -w3 -es2 screen.prg talvor-xbase.prg -oscreen && ./screen
 *
 * The program's Main calls TvScreen(), TvBox(), TvText(), TvSay() and TvGet()
 * once per object, in the order TALVOR wrote them, after making each
 * variable a PUBLIC of its type. Nothing is drawn while Main runs: when it
 * returns, the EXIT procedure below opens the screen, draws every object,
 * reads the GETs in their order, and prints "name=value" for every GET, in
 * reading order, in UTF-8.
 *
 * Rows and columns count from 0; colours are the 16 console colours
 * (backgrounds taken mod 8). Texts are code page 437 inside the program and
 * UTF-8 on the terminal, both ways. GETs are edited as TALVOR's own field
 * editor edits them; see "How the programs read GETs" in templates/README.md.
 * The prefield and valid clauses are xBase expressions over the variables,
 * compiled before the screen opens.
 */

#include "inkey.ch"

REQUEST HB_CODEPAGE_UTF8
REQUEST HB_CODEPAGE_EN

#define TV_TEMPLATE  "!#9ALXY"

/* A field: a GET or a variable SAY */
#define F_TYPE     1
#define F_NAME     2
#define F_ID       3
#define F_ROW      4
#define F_COL      5
#define F_FG       6
#define F_BG       7
#define F_WIDTH    8
#define F_DEC      9
#define F_PIC      10
#define F_LOW      11
#define F_HIGH     12
#define F_WHEN     13
#define F_VALID    14
#define F_NUMERIC  15
#define F_ATEND    16
#define F_BWZ      17
#define F_SIZE     17

/* One visit of a field; positions are 1-based, t an array of characters */
#define V_FIELD    1
#define V_PIC      2
#define V_FIRST    3
#define V_LAST     4
#define V_MASK     5
#define V_T        6
#define V_U        7
#define V_C        8
#define V_SIZE     8

#define TV_NEXT    0
#define TV_PREV    1
#define TV_END     2
#define TV_ESC     3

STATIC s_aObjects := {}
STATIC s_nScreenFg := 7
STATIC s_nScreenBg := 0
STATIC s_hValues := { => }
STATIC s_lOverwrite := .T.
STATIC s_cColour := "7/0"

/* ---- the objects, as the generated program names them --------------------- */

PROCEDURE TvScreen( nFg, nBg )
   s_nScreenFg := nFg
   s_nScreenBg := nBg
   RETURN

PROCEDURE TvBox( nR1, nC1, nR2, nC2, nFg, nBg, lDouble )
   AAdd( s_aObjects, { "B", nR1, nC1, nR2, nC2, nFg, nBg, lDouble } )
   RETURN

PROCEDURE TvText( nRow, nCol, nFg, nBg, nWidth, cText )
   /* The design's text keeps its trailing blanks: its width says how many. */
   AAdd( s_aObjects, { "T", nRow, nCol, nFg, nBg, PadR( cText, Max( nWidth, Len( cText ) ) ) } )
   RETURN

PROCEDURE TvSay( cType, cName, cId, nRow, nCol, nFg, nBg, nWidth, nDec, cPic )
   IF !( hb_HHasKey( s_hValues, cName ) )
      s_hValues[ cName ] := ""
   ENDIF
   AAdd( s_aObjects, { "S", TvFieldOf( cType, cName, cId, nRow, nCol, nFg, nBg, nWidth, nDec, cPic ) } )
   RETURN

PROCEDURE TvGet( cType, cName, cId, nRow, nCol, nFg, nBg, nWidth, nDec, cPic, cLow, cHigh, cWhen, cValid )
   LOCAL aF := TvFieldOf( cType, cName, cId, nRow, nCol, nFg, nBg, nWidth, nDec, cPic )
   IF !( hb_HHasKey( s_hValues, cName ) )
      s_hValues[ cName ] := ""
   ENDIF
   aF[ F_LOW ] := cLow
   aF[ F_HIGH ] := cHigh
   aF[ F_WHEN ] := cWhen
   aF[ F_VALID ] := cValid
   AAdd( s_aObjects, { "G", aF } )
   RETURN

/* ---- drawing --------------------------------------------------------------- */

STATIC PROCEDURE TvColour( nFg, nBg )
   /* Int(): a remainder is a number with decimals, and "1.00/7.00" no colour */
   s_cColour := hb_ntos( Int( nFg % 16 ) ) + "/" + hb_ntos( Int( nBg % 8 ) )
   RETURN

STATIC PROCEDURE TvPut( nRow, nCol, cCh )
   IF nRow >= 0 .AND. nCol >= 0 .AND. nRow <= MaxRow() .AND. nCol <= MaxCol()
      DispOutAt( nRow, nCol, cCh, s_cColour )
   ENDIF
   RETURN

/* Only the cells on the screen: a text may begin left of it. */
STATIC PROCEDURE TvTextAt( nRow, nCol, cText )
   LOCAL i
   FOR i := 1 TO Len( cText )
      TvPut( nRow, nCol + i - 1, SubStr( cText, i, 1 ) )
   NEXT
   RETURN

STATIC PROCEDURE TvDrawBox( nR1, nC1, nR2, nC2, nFg, nBg, lDouble )
   /* corners, horizontal, vertical in code page 437 */
   LOCAL cG := iif( lDouble, Chr( 201 ) + Chr( 187 ) + Chr( 205 ) + Chr( 186 ) + Chr( 200 ) + Chr( 188 ), ;
                             Chr( 218 ) + Chr( 191 ) + Chr( 196 ) + Chr( 179 ) + Chr( 192 ) + Chr( 217 ) )
   LOCAL r, c
   TvColour( nFg, nBg )
   /* As the designer draws: a box of one row is a line, of one column too. */
   FOR c := nC1 TO nC2
      TvPut( nR1, c, SubStr( cG, 3, 1 ) )
      TvPut( nR2, c, SubStr( cG, 3, 1 ) )
   NEXT
   FOR r := nR1 + 1 TO nR2 - 1
      TvPut( r, nC1, SubStr( cG, 4, 1 ) )
      TvPut( r, nC2, SubStr( cG, 4, 1 ) )
   NEXT
   IF nR1 < nR2 .AND. nC1 < nC2
      TvPut( nR1, nC1, SubStr( cG, 1, 1 ) )
      TvPut( nR1, nC2, SubStr( cG, 2, 1 ) )
      TvPut( nR2, nC1, SubStr( cG, 5, 1 ) )
      TvPut( nR2, nC2, SubStr( cG, 6, 1 ) )
   ELSEIF nC1 == nC2
      TvPut( nR1, nC1, SubStr( cG, 4, 1 ) )
      TvPut( nR2, nC1, SubStr( cG, 4, 1 ) )
   ENDIF
   RETURN

/* ---- fields ---------------------------------------------------------------- */

/* By code, not by the code page's collation, which sorts é with e. */
STATIC FUNCTION TvDigit( c )
   RETURN Len( c ) == 1 .AND. Asc( c ) >= 48 .AND. Asc( c ) <= 57

STATIC FUNCTION TvLetter( c )
   RETURN Len( c ) == 1 .AND. ( ( Asc( c ) >= 65 .AND. Asc( c ) <= 90 ) .OR. ( Asc( c ) >= 97 .AND. Asc( c ) <= 122 ) )

STATIC FUNCTION TvUpper( c )
   RETURN iif( Len( c ) == 1 .AND. Asc( c ) >= 97 .AND. Asc( c ) <= 122, Chr( Asc( c ) - 32 ), c )

STATIC FUNCTION TvIn( c, cSet )
   RETURN Len( c ) == 1 .AND. c $ cSet

STATIC FUNCTION TvShown( t, c )
   DO CASE
   CASE t == "!"
      RETURN TvUpper( c )
   CASE t == "#"
      RETURN iif( TvDigit( c ) .OR. TvIn( c, " -." ), c, " " )
   CASE t == "9"
      RETURN iif( TvDigit( c ) .OR. c == " ", c, " " )
   CASE t == "A"
      RETURN iif( TvLetter( c ) .OR. TvIn( c, " -." ), c, " " )
   CASE t == "L"
      RETURN iif( TvIn( TvUpper( c ), "TF" ), TvUpper( c ), " " )
   CASE t == "Y"
      RETURN iif( TvIn( TvUpper( c ), "YN" ), TvUpper( c ), " " )
   ENDCASE
   RETURN c

STATIC FUNCTION TvAccepted( t, c )
   DO CASE
   CASE t == "!"
      RETURN TvUpper( c )
   CASE t == "X"
      RETURN c
   CASE t == "#"
      RETURN iif( TvDigit( c ) .OR. TvIn( c, "+-." ), c, NIL )
   CASE t == "9"
      RETURN iif( TvDigit( c ) .OR. c == " ", c, NIL )
   CASE t == "A"
      RETURN iif( TvLetter( c ) .OR. TvIn( c, " ,-." ), c, NIL )
   CASE t == "L"
      RETURN iif( TvIn( TvUpper( c ), "TF" ), TvUpper( c ), NIL )
   CASE t == "Y"
      RETURN iif( TvIn( TvUpper( c ), "YN" ), TvUpper( c ), NIL )
   ENDCASE
   RETURN NIL

/* A sign, digits and at most one point, with a digit somewhere; else NIL. */
STATIC FUNCTION TvReadNumber( s )
   LOCAL cBody := iif( Left( s, 1 ) $ "+-" .AND. Len( s ) > 0, SubStr( s, 2 ), s )
   LOCAL i, c, nPoints := 0, lDigit := .F.
   IF Len( cBody ) == 0
      RETURN NIL
   ENDIF
   FOR i := 1 TO Len( cBody )
      c := SubStr( cBody, i, 1 )
      IF c == "."
         nPoints++
      ELSEIF TvDigit( c )
         lDigit := .T.
      ELSE
         RETURN NIL
      ENDIF
   NEXT
   IF nPoints > 1 .OR. !lDigit
      RETURN NIL
   ENDIF
   RETURN Val( s )

STATIC FUNCTION TvChars( s )
   LOCAL a := Array( Len( s ) ), i
   FOR i := 1 TO Len( s )
      a[ i ] := SubStr( s, i, 1 )
   NEXT
   RETURN a

STATIC FUNCTION TvJoin( a )
   LOCAL s := "", c
   FOR EACH c IN a
      s += c
   NEXT
   RETURN s

STATIC FUNCTION TvFormatNumber( v, cPic, lEdit )
   LOCAL cT := LTrim( Str( iif( v == 0, 0, v ), 60, 15 ) )
   LOCAL nAt := At( ".", cT )
   LOCAL cIp := iif( nAt > 0, Left( cT, nAt - 1 ), cT ), cFp := iif( nAt > 0, SubStr( cT, nAt + 1 ), "" )
   LOCAL aOut := TvChars( cPic ), nPoint := At( ".", cPic ), k := 0, i, c, p
   FOR i := iif( nPoint > 0, nPoint, Len( cPic ) + 1 ) - 1 TO 1 STEP -1
      p := SubStr( cPic, i, 1 )
      IF !( p == "#" .OR. p == "9" )
         LOOP
      ENDIF
      IF k < Len( cIp )
         c := SubStr( cIp, Len( cIp ) - k, 1 )
         k++
         IF p == "9" .AND. ( c $ "+." .OR. ( c == "-" .AND. !lEdit ) )
            c := " "
         ENDIF
         aOut[ i ] := c
      ELSE
         aOut[ i ] := " "
      ENDIF
   NEXT
   IF nPoint > 0
      k := 0
      FOR i := nPoint + 1 TO Len( cPic )
         p := SubStr( cPic, i, 1 )
         IF p == "#" .OR. p == "9"
            aOut[ i ] := iif( k < Len( cFp ), SubStr( cFp, k + 1, 1 ), " " )
            k++
         ENDIF
      NEXT
   ENDIF
   RETURN TvJoin( aOut )

STATIC FUNCTION TvNumberOf( aT, cPic )
   LOCAL cNum := "", i, p, c, v
   FOR i := 1 TO Min( Len( cPic ), Len( aT ) )
      p := SubStr( cPic, i, 1 )
      c := aT[ i ]
      IF p == "#" .AND. ( TvDigit( c ) .OR. TvIn( c, "-." ) )
         cNum += c
      ELSEIF p == "9" .AND. TvDigit( c )
         cNum += c
      ELSEIF p == "."
         cNum += "."
      ENDIF
   NEXT
   DO WHILE Right( cNum, 1 ) == "." .AND. Len( cNum ) > 0
      cNum := Left( cNum, Len( cNum ) - 1 )
   ENDDO
   v := TvReadNumber( cNum )
   RETURN iif( v == NIL, 0, v )

STATIC FUNCTION TvDecimals( cPic )
   LOCAL nPoint := At( ".", cPic ), n := 0, i
   IF nPoint > 0
      FOR i := nPoint + 1 TO Len( cPic )
         IF SubStr( cPic, i, 1 ) $ "#9"
            n++
         ENDIF
      NEXT
   ENDIF
   RETURN n

STATIC FUNCTION TvFieldOf( cType, cName, cId, nRow, nCol, nFg, nBg, nWidth, nDec, cPic )
   LOCAL aF := Array( F_SIZE ), p := cPic, w := Max( 0, Min( nWidth, 255 ) )
   aF[ F_TYPE ] := cType
   aF[ F_NAME ] := cName
   aF[ F_ID ] := cId
   aF[ F_ROW ] := nRow
   aF[ F_COL ] := nCol
   aF[ F_FG ] := nFg
   aF[ F_BG ] := nBg
   aF[ F_WIDTH ] := w
   aF[ F_DEC ] := nDec
   aF[ F_LOW ] := ""
   aF[ F_HIGH ] := ""
   aF[ F_WHEN ] := ""
   aF[ F_VALID ] := ""
   aF[ F_NUMERIC ] := cType $ "BINR"
   aF[ F_ATEND ] := .F.
   aF[ F_BWZ ] := .F.
   IF aF[ F_NUMERIC ]
      IF Left( p, 2 ) == "@Z"
         aF[ F_BWZ ] := .T.
         p := SubStr( p, 3 )
      ENDIF
      IF Len( p ) == 0
         p := Replicate( "#", w )
         IF nDec > 0 .AND. w - nDec >= 1
            p := Left( p, w - nDec - 1 ) + "." + SubStr( p, w - nDec + 1 )
         ENDIF
      ELSEIF w > 0
         p := Left( p, w )  /* the field keeps to the cells the design gives it */
      ENDIF
      aF[ F_PIC ] := p
      RETURN aF
   ENDIF
   IF Left( p, 2 ) == "@!"
      p := Replicate( "!", w )
   ELSEIF Left( p, 2 ) == "@A"
      p := Replicate( "A", w )
   ELSEIF Left( p, 2 ) == "@E" .OR. Left( p, 2 ) == "@K"
      /* @K: cleared by a first character, as every field is. */
      aF[ F_ATEND ] := SubStr( p, 2, 1 ) == "E"
      p := SubStr( p, 4 )
   ENDIF
   p := Left( p, w )
   IF Len( p ) == 0
      p := iif( cType == "D" .AND. w == 8, "99/99/99", iif( cType == "L", "L", Replicate( "X", w ) ) )
   ENDIF
   aF[ F_PIC ] := p
   RETURN aF

STATIC PROCEDURE TvShow( aF )
   LOCAL cValue := s_hValues[ aF[ F_NAME ] ], cPic := aF[ F_PIC ], cOut := "", v, i, t
   TvColour( aF[ F_FG ], aF[ F_BG ] )
   IF aF[ F_NUMERIC ]
      v := iif( Len( cValue ) > 0, TvReadNumber( AllTrim( cValue ) ), NIL )
      IF Len( cValue ) == 0 .OR. ( aF[ F_BWZ ] .AND. Empty( v ) )
         cOut := Space( Len( cPic ) )
      ELSE
         cOut := TvFormatNumber( iif( v == NIL, 0, v ), cPic, .F. )
      ENDIF
   ELSE
      FOR i := 1 TO Len( cPic )
         t := SubStr( cPic, i, 1 )
         IF t $ TV_TEMPLATE
            cOut += iif( i <= Len( cValue ), TvShown( t, SubStr( cValue, i, 1 ) ), " " )
         ELSE
            cOut += t
         ENDIF
      NEXT
   ENDIF
   /* The design gives the field its display length, whatever the picture. */
   TvTextAt( aF[ F_ROW ], aF[ F_COL ], Space( aF[ F_WIDTH ] ) )
   TvTextAt( aF[ F_ROW ], aF[ F_COL ], cOut )
   RETURN

/* ---- the field editor -------------------------------------------------------- */

STATIC FUNCTION TvPicAt( aV, p )
   RETURN iif( p >= 1 .AND. p <= Len( aV[ V_PIC ] ), SubStr( aV[ V_PIC ], p, 1 ), " " )

STATIC FUNCTION TvTmpl( aV, p )
   RETURN TvPicAt( aV, p ) $ TV_TEMPLATE

STATIC FUNCTION TvTextOf( aV, p )
   RETURN iif( p >= 1 .AND. p <= Len( aV[ V_T ] ), aV[ V_T ][ p ], " " )

STATIC PROCEDURE TvDraw( aV, a, b )
   LOCAL p
   FOR p := a TO b
      TvPut( aV[ V_FIELD ][ F_ROW ], aV[ V_FIELD ][ F_COL ] + p - 1, TvTextOf( aV, p ) )
   NEXT
   RETURN

STATIC PROCEDURE TvPadTo( aV, n )
   LOCAL p
   DO WHILE Len( aV[ V_T ] ) < n
      p := Len( aV[ V_T ] ) + 1
      AAdd( aV[ V_T ], iif( TvTmpl( aV, p ), " ", TvPicAt( aV, p ) ) )
   ENDDO
   RETURN

STATIC PROCEDURE TvPutAt( aV, p, c )
   TvPadTo( aV, p - 1 )
   IF Len( aV[ V_T ] ) < p
      AAdd( aV[ V_T ], c )
   ELSE
      aV[ V_T ][ p ] := c
   ENDIF
   RETURN

STATIC PROCEDURE TvCut( aV, n )
   IF Len( aV[ V_T ] ) > n
      ASize( aV[ V_T ], Max( n, 0 ) )
   ENDIF
   RETURN

STATIC PROCEDURE TvTrim( aV )
   DO WHILE Len( aV[ V_T ] ) > 0 .AND. ATail( aV[ V_T ] ) == " "
      ASize( aV[ V_T ], Len( aV[ V_T ] ) - 1 )
   ENDDO
   RETURN

STATIC PROCEDURE TvRemove( a, p )
   ADel( a, p )
   ASize( a, Len( a ) - 1 )
   RETURN

STATIC FUNCTION TvLeftOf( aV, c )
   LOCAL p
   FOR p := c - 1 TO 1 STEP -1
      IF TvTmpl( aV, p )
         RETURN p
      ENDIF
   NEXT
   RETURN c

STATIC FUNCTION TvRightOf( aV, c )
   LOCAL p
   FOR p := c + 1 TO aV[ V_LAST ]
      IF TvTmpl( aV, p )
         RETURN p
      ENDIF
   NEXT
   RETURN c

STATIC FUNCTION TvLiteralBetween( aV, a, b )
   LOCAL p
   FOR p := a TO b
      IF !TvTmpl( aV, p )
         RETURN p
      ENDIF
   NEXT
   RETURN 0

STATIC PROCEDURE TvDelete( aV )
   LOCAL c := aV[ V_C ], j, p, nOldU
   IF c > aV[ V_U ] .OR. !TvTmpl( aV, c )
      RETURN
   ENDIF
   j := iif( c < aV[ V_LAST ], TvLiteralBetween( aV, c + 1, aV[ V_LAST ] - 1 ), 0 )
   IF j != 0
      FOR p := c TO Min( j - 1, Len( aV[ V_T ] ) )
         aV[ V_T ][ p ] := iif( p == j - 1, " ", TvTextOf( aV, p + 1 ) )
      NEXT
      TvDraw( aV, c, j - 1 )
      RETURN
   ENDIF
   nOldU := aV[ V_U ]
   IF c <= Len( aV[ V_T ] )
      TvRemove( aV[ V_T ], c )
   ENDIF
   TvCut( aV, Max( aV[ V_U ] - 1, 0 ) )
   aV[ V_U ]--
   TvDraw( aV, c, Min( nOldU, aV[ V_LAST ] ) )
   RETURN

STATIC PROCEDURE TvStore( aV, ch )
   LOCAL c := aV[ V_C ], nL := aV[ V_LAST ], j
   IF s_lOverwrite
      TvPutAt( aV, c, ch )
      TvCut( aV, nL )
      IF c == aV[ V_U ] + 1
         aV[ V_U ]++
      ELSE
         aV[ V_U ] := Max( aV[ V_U ], Len( aV[ V_T ] ) )
      ENDIF
      aV[ V_U ] := Min( aV[ V_U ], nL )
      TvDraw( aV, c, c )
      IF c < nL
         aV[ V_C ] := TvRightOf( aV, c )
      ENDIF
      RETURN
   ENDIF
   /* Insert: up to the next literal (or the end) the text moves right. */
   j := TvLiteralBetween( aV, c + 1, nL - 1 )
   TvPadTo( aV, c - 1 )
   AAdd( aV[ V_T ], NIL )
   AIns( aV[ V_T ], c )
   aV[ V_T ][ c ] := ch
   IF j != 0 .AND. Len( aV[ V_T ] ) >= j
      TvRemove( aV[ V_T ], j )
   ENDIF
   TvCut( aV, nL )
   aV[ V_U ] := Max( aV[ V_U ], c - 1 ) + 1
   TvDraw( aV, c, iif( j != 0, j - 1, Min( nL, Max( aV[ V_U ], Len( aV[ V_T ] ) ) ) ) )
   IF c < nL
      aV[ V_C ]++
   ENDIF
   RETURN

STATIC PROCEDURE TvPassLiteral( aV, cLit )
   TvPutAt( aV, aV[ V_C ], cLit )
   TvDraw( aV, aV[ V_C ], aV[ V_C ] )
   IF !s_lOverwrite .OR. aV[ V_C ] == aV[ V_U ] + 1
      aV[ V_U ]++
   ENDIF
   aV[ V_C ]++
   RETURN

STATIC PROCEDURE TvAlignPoint( aV )
   LOCAL cPic := aV[ V_PIC ], nPoint := At( ".", cPic ), aR, i
   aR := TvChars( TvFormatNumber( Int( TvNumberOf( aV[ V_T ], cPic ) ), cPic, .T. ) )
   FOR i := nPoint + 1 TO Len( aR )
      IF SubStr( cPic, i, 1 ) $ TV_TEMPLATE
         aR[ i ] := " "
      ENDIF
   NEXT
   FOR i := 1 TO Len( aR )
      TvPut( aV[ V_FIELD ][ F_ROW ], aV[ V_FIELD ][ F_COL ] + i - 1, aR[ i ] )
   NEXT
   ASize( aR, nPoint )
   aV[ V_T ] := aR
   aV[ V_U ] := nPoint
   aV[ V_C ] := Min( nPoint + 1, aV[ V_LAST ] )
   RETURN

/* True when the key is to end the visit as Enter. */
STATIC FUNCTION TvType( aV, ch, nFirstKeys )
   LOCAL t, s, lNumeric := aV[ V_FIELD ][ F_NUMERIC ]
   IF nFirstKeys == 1 .AND. Len( aV[ V_T ] ) > 0
      aV[ V_T ] := TvChars( aV[ V_MASK ] )
      aV[ V_U ] := 0
      aV[ V_C ] := aV[ V_FIRST ]
      TvDraw( aV, 1, Len( aV[ V_T ] ) )
   ENDIF
   DO WHILE aV[ V_C ] <= aV[ V_LAST ]
      t := TvPicAt( aV, aV[ V_C ] )
      IF !lNumeric
         IF t $ TV_TEMPLATE
            s := TvAccepted( t, ch )
            IF s != NIL
               TvStore( aV, s )
            ENDIF
            RETURN .F.
         ENDIF
      ELSEIF t == "#"
         IF TvDigit( ch ) .OR. ch == "-"
            TvStore( aV, ch )
         ELSEIF ch == "."
            IF !( "." $ aV[ V_PIC ] )
               RETURN .T.
            ENDIF
            TvAlignPoint( aV )
         ENDIF
         RETURN .F.
      ELSEIF t == "9"
         IF TvDigit( ch ) .OR. ch == " "
            TvStore( aV, ch )
         ENDIF
         RETURN .F.
      ELSEIF t == "." .OR. t == ","
         TvPassLiteral( aV, t )
         IF ch == "." .AND. t == "."
            RETURN .F.
         ENDIF
         LOOP
      ENDIF
      IF Len( aV[ V_T ] ) > aV[ V_LAST ]
         RETURN .F.
      ENDIF
      TvPassLiteral( aV, t )
   ENDDO
   aV[ V_C ] := Min( aV[ V_C ], aV[ V_LAST ] )
   RETURN .F.

STATIC FUNCTION TvStartCursor( aV, lCarry )
   RETURN Max( 1, Min( iif( lCarry, aV[ V_U ] + 1, aV[ V_FIRST ] ), aV[ V_LAST ] ) )

/* The glyphs code page 437 gives the codes 1 to 31 and 127, which the
   code page tables leave as control characters. */
STATIC FUNCTION TvLowGlyphs()
   STATIC s_aLow := { 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, ;
                      0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, ;
                      0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, ;
                      0x221F, 0x2194, 0x25B2, 0x25BC }
   RETURN s_aLow

/* A character as UTF-8. */
STATIC FUNCTION TvUtf8( c )
   LOCAL n := Asc( c )
   IF n >= 1 .AND. n <= 31
      RETURN hb_UTF8Chr( TvLowGlyphs()[ n ] )
   ELSEIF n == 127
      RETURN hb_UTF8Chr( 0x2302 )
   ENDIF
   RETURN hb_Translate( c, "EN", "UTF8" )

STATIC FUNCTION TvUtf8String( s )
   LOCAL cOut := "", i
   FOR i := 1 TO Len( s )
      cOut += TvUtf8( SubStr( s, i, 1 ) )
   NEXT
   RETURN cOut

/* The code page 437 character of a code point, or "" where it has none. */
STATIC FUNCTION TvCp437Of( nCode )
   LOCAL n, c
   IF nCode >= 32 .AND. nCode <= 126
      RETURN Chr( nCode )
   ENDIF
   IF nCode == 0x2302
      RETURN Chr( 127 )
   ENDIF
   n := AScan( TvLowGlyphs(), nCode )
   IF n > 0
      RETURN Chr( n )
   ENDIF
   c := hb_Translate( hb_UTF8Chr( nCode ), "UTF8", "EN" )
   RETURN iif( Len( c ) == 1 .AND. Asc( c ) >= 128 .AND. TvUtf8( c ) == hb_UTF8Chr( nCode ), c, "" )

/* The next key: { the key's code, "" } or, for a typed character,
   { 0, the character in code page 437 } and { 0, NIL } where code page 437
   has none. The keys' codes are read apart from the characters, since
   the glyphs of 1 to 31 share their numbers with Home, PgDn and the rest. */
STATIC FUNCTION TvNextKey()
   LOCAL nExt := Inkey( 0, hb_bitOr( INKEY_KEYBOARD, HB_INKEY_EXT ) ), c
   IF hb_bitAnd( nExt, 0xFF000000 ) == 0x43000000 .AND. hb_bitAnd( nExt, 0x060000 ) == 0
      c := TvCp437Of( hb_bitAnd( nExt, 0xFFFF ) )
      RETURN { 0, iif( Len( c ) == 1, c, NIL ) }
   ENDIF
   IF hb_bitAnd( nExt, 0xFF000000 ) == 0x42000000 .AND. hb_bitAnd( nExt, 0x060000 ) == 0
      RETURN { 0, Chr( hb_bitAnd( nExt, 0xFF ) ) }
   ENDIF
   RETURN { hb_keyStd( nExt ), "" }

/* Edits one GET; how it was left and the carry for the next. */
STATIC FUNCTION TvEdit( aF, lCarry )
   LOCAL aV := Array( V_SIZE ), cPic := aF[ F_PIC ], cValue := s_hValues[ aF[ F_NAME ] ]
   LOCAL cStart, aStart, i, p, nHow := NIL, nKey, nFirstKeys := 0, c, aS, aKey
   aV[ V_FIELD ] := aF
   aV[ V_PIC ] := cPic
   aV[ V_FIRST ] := 1
   aV[ V_LAST ] := 0
   FOR p := 1 TO Len( cPic )
      IF SubStr( cPic, p, 1 ) $ TV_TEMPLATE
         IF aV[ V_LAST ] == 0
            aV[ V_FIRST ] := p
         ENDIF
         aV[ V_LAST ] := p
      ENDIF
   NEXT
   aV[ V_MASK ] := ""
   FOR p := 1 TO aV[ V_LAST ]
      aV[ V_MASK ] += iif( SubStr( cPic, p, 1 ) $ TV_TEMPLATE, " ", SubStr( cPic, p, 1 ) )
   NEXT
   IF !aF[ F_NUMERIC ]
      cStart := cValue
   ELSEIF Len( cValue ) == 0 .OR. ( aF[ F_BWZ ] .AND. Empty( TvReadNumber( AllTrim( cValue ) ) ) )
      cStart := ""
   ELSE
      i := TvReadNumber( AllTrim( cValue ) )
      cStart := TvFormatNumber( iif( i == NIL, 0, i ), cPic, .T. )
   ENDIF
   IF Len( cStart ) < Len( cPic )
      cStart := PadR( cStart, Len( cPic ) )
   ENDIF
   aStart := TvChars( cStart )
   FOR i := 1 TO Len( cPic )
      IF !( SubStr( cPic, i, 1 ) $ TV_TEMPLATE )
         aStart[ i ] := SubStr( cPic, i, 1 )
      ENDIF
   NEXT
   cStart := Left( TvJoin( aStart ), aV[ V_LAST ] )
   aV[ V_T ] := TvChars( RTrim( cStart ) )
   aV[ V_U ] := Len( aV[ V_T ] )
   aV[ V_C ] := TvStartCursor( aV, lCarry )
   TvShow( aF )
   TvColour( aF[ F_FG ], aF[ F_BG ] )
   DO WHILE nHow == NIL
      IF aF[ F_ROW ] >= 0 .AND. aF[ F_ROW ] <= MaxRow() .AND. ;
         aF[ F_COL ] + aV[ V_C ] - 1 >= 0 .AND. aF[ F_COL ] + aV[ V_C ] - 1 <= MaxCol()
         SetPos( aF[ F_ROW ], aF[ F_COL ] + aV[ V_C ] - 1 )
      ENDIF
      aKey := TvNextKey()
      nKey := aKey[ 1 ]
      c := aKey[ 2 ]
      IF nFirstKeys < 2
         nFirstKeys++
      ENDIF
      DO CASE
      CASE c == NIL
         TvBell()  /* code page 437 has no such character */
      CASE Len( c ) == 1
         IF aV[ V_LAST ] > 0 .AND. TvType( aV, c, nFirstKeys )
            nHow := TV_NEXT
         ENDIF
      CASE nKey == K_ENTER .OR. nKey == 10 .OR. nKey == K_TAB .OR. nKey == K_DOWN
         lCarry := aF[ F_ATEND ]
         nHow := TV_NEXT
      CASE nKey == K_UP .OR. nKey == K_SH_TAB
         lCarry := aF[ F_ATEND ]
         nHow := TV_PREV
      CASE nKey == K_PGDN .OR. nKey == K_PGUP
         nHow := TV_END
      CASE nKey == K_ESC .OR. nKey == HB_K_CLOSE
         nHow := TV_ESC
      CASE nKey == K_LEFT
         aV[ V_C ] := TvLeftOf( aV, aV[ V_C ] )
      CASE nKey == K_RIGHT
         IF aV[ V_C ] < aV[ V_LAST ] .AND. ( aV[ V_C ] <= aV[ V_U ] .OR. Len( aV[ V_T ] ) < aV[ V_LAST ] - 1 )
            aV[ V_C ] := TvRightOf( aV, aV[ V_C ] )
         ENDIF
      CASE nKey == K_HOME
         aV[ V_C ] := aV[ V_FIRST ]
         TvTrim( aV )
      CASE nKey == K_END
         TvTrim( aV )
         aV[ V_C ] := Max( 1, Min( Len( aV[ V_T ] ) + 1, aV[ V_LAST ] ) )
      CASE nKey == K_DEL
         IF aV[ V_LAST ] > 0
            TvDelete( aV )
         ENDIF
      CASE nKey == K_INS
         s_lOverwrite := !s_lOverwrite
      CASE nKey == K_BS .OR. nKey == 127
         IF aV[ V_LAST ] > 0 .AND. Len( aV[ V_T ] ) > 0
            IF !( aV[ V_C ] == aV[ V_LAST ] .AND. Len( aV[ V_T ] ) >= aV[ V_LAST ] .AND. ;
                  !( TvTextOf( aV, aV[ V_C ] ) == " " ) )
               aV[ V_C ] := TvLeftOf( aV, aV[ V_C ] )
            ENDIF
            TvDelete( aV )
         ENDIF
      CASE nKey == K_CTRL_U  /* the text the visit started with */
         aV[ V_T ] := TvChars( RTrim( cStart ) )
         aV[ V_U ] := Len( aV[ V_T ] )
         aV[ V_C ] := TvStartCursor( aV, lCarry )
         nFirstKeys := 0
         TvTextAt( aF[ F_ROW ], aF[ F_COL ], cStart )
      ENDCASE
   ENDDO
   /* The text goes back into the value whatever the key. */
   IF aF[ F_NUMERIC ]
      s_hValues[ aF[ F_NAME ] ] := LTrim( Str( TvNumberOf( aV[ V_T ], cPic ), 60, TvDecimals( cPic ) ) )
   ELSE
      TvTrim( aV )
      IF !( Len( RTrim( cValue ) ) > Len( cPic ) .AND. TvJoin( aV[ V_T ] ) == RTrim( cStart ) )
         aS := AClone( aV[ V_T ] )
         IF Len( aS ) > Len( cPic )
            ASize( aS, Len( cPic ) )
         ENDIF
         FOR i := Len( aS ) + 1 TO Len( cPic )
            AAdd( aS, iif( SubStr( cPic, i, 1 ) $ TV_TEMPLATE, " ", SubStr( cPic, i, 1 ) ) )
         NEXT
         s_hValues[ aF[ F_NAME ] ] := RTrim( TvJoin( aS ) )
      ENDIF
   ENDIF
   TvShow( aF )
   RETURN { nHow, lCarry }

/* ---- the READ ------------------------------------------------------------------ */

/* Byte by byte, whatever the code page's collation. */
STATIC FUNCTION TvCompare( a, b )
   LOCAL i, x, y
   FOR i := 1 TO Min( Len( a ), Len( b ) )
      x := Asc( SubStr( a, i, 1 ) )
      y := Asc( SubStr( b, i, 1 ) )
      IF x != y
         RETURN iif( x < y, -1, 1 )
      ENDIF
   NEXT
   RETURN iif( Len( a ) == Len( b ), 0, iif( Len( a ) < Len( b ), -1, 1 ) )

STATIC FUNCTION TvInRange( aF )
   LOCAL cLo := AllTrim( aF[ F_LOW ] ), cHi := AllTrim( aF[ F_HIGH ] ), cValue := s_hValues[ aF[ F_NAME ] ]
   LOCAL v, l, h
   IF !aF[ F_NUMERIC ]
      RETURN ( Len( cLo ) == 0 .OR. TvCompare( cValue, cLo ) >= 0 ) .AND. ;
             ( Len( cHi ) == 0 .OR. TvCompare( cValue, cHi ) <= 0 )
   ENDIF
   v := TvReadNumber( cValue )
   v := iif( v == NIL, 0, v )
   l := TvReadNumber( cLo )
   h := TvReadNumber( cHi )
   IF ( Len( cLo ) > 0 .AND. l == NIL ) .OR. ( Len( cHi ) > 0 .AND. h == NIL )
      RETURN .F.
   ENDIF
   RETURN ( Len( cLo ) == 0 .OR. v >= l ) .AND. ( Len( cHi ) == 0 .OR. v <= h )

/* Empty, or a day of the calendar (month, day, year; 19yy). */
STATIC FUNCTION TvDateOk( aF )
   LOCAL cValue := s_hValues[ aF[ F_NAME ] ], cPic := aF[ F_PIC ], aParts := {}, cCur := ""
   LOCAL lBlank := .F., lDigit := .F., i, t, c, m, d, y, nDays
   FOR i := 1 TO Len( cPic )
      t := SubStr( cPic, i, 1 )
      c := iif( i <= Len( cValue ), SubStr( cValue, i, 1 ), " " )
      IF !( t $ TV_TEMPLATE )
         IF Len( cCur ) > 0
            AAdd( aParts, cCur )
         ENDIF
         cCur := ""
         LOOP
      ENDIF
      IF TvDigit( c )
         cCur += c
         lDigit := .T.
      ELSE
         lBlank := .T.
      ENDIF
   NEXT
   IF Len( cCur ) > 0
      AAdd( aParts, cCur )
   ENDIF
   IF !lDigit
      RETURN .T.
   ENDIF
   IF lBlank .OR. Len( aParts ) != 3
      RETURN .F.
   ENDIF
   m := Val( aParts[ 1 ] )
   d := Val( aParts[ 2 ] )
   y := Val( aParts[ 3 ] )
   IF Len( aParts[ 3 ] ) <= 2
      y += 1900
   ENDIF
   IF m < 1 .OR. m > 12 .OR. d < 1
      RETURN .F.
   ENDIF
   nDays := { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 }[ m ]
   IF m == 2 .AND. !( y % 4 == 0 .AND. ( y % 100 != 0 .OR. y % 400 == 0 ) )
      nDays := 28
   ENDIF
   RETURN d <= nDays

/* The field's text into its variable, in the variable's type. */
STATIC PROCEDURE TvStoreVariable( aF )
   LOCAL cText := s_hValues[ aF[ F_NAME ] ]
   DO CASE
   CASE aF[ F_NUMERIC ]
      __mvPut( aF[ F_ID ], Val( cText ) )
   CASE aF[ F_TYPE ] == "D"
      __mvPut( aF[ F_ID ], CToD( cText ) )
   CASE aF[ F_TYPE ] == "L"
      __mvPut( aF[ F_ID ], Upper( Left( cText, 1 ) ) $ "TY" .AND. Len( cText ) > 0 )
   OTHERWISE
      __mvPut( aF[ F_ID ], PadR( cText, Max( aF[ F_WIDTH ], Len( cText ) ) ) )
   ENDCASE
   RETURN

/* A clause's code block, NIL for none; "" in cError where it is no xBase
   expression. */
STATIC FUNCTION TvCompile( cClause, cError )
   LOCAL bClause, oError
   cError := ""
   IF Len( AllTrim( cClause ) ) == 0
      RETURN NIL
   ENDIF
   BEGIN SEQUENCE WITH {| e | Break( e ) }
      bClause := &( "{|| " + cClause + " }" )
   RECOVER USING oError
      cError := iif( ValType( oError ) == "O", oError:description, "error" )
   END SEQUENCE
   RETURN bClause

/* Every clause compiled before the screen opens, so that one that is no
   expression is told at once, by its GET, and the READ never starts. */
STATIC FUNCTION TvCompileClauses( aGets )
   LOCAL aF, cError, lOk := .T.
   FOR EACH aF IN aGets
      aF[ F_WHEN ] := TvCompile( aF[ F_WHEN ], @cError )
      IF Len( cError ) > 0
         OutErr( TvUtf8String( "the prefield clause of " + aF[ F_NAME ] + " is no expression: " + cError ) + Chr( 10 ) )
         lOk := .F.
      ENDIF
      aF[ F_VALID ] := TvCompile( aF[ F_VALID ], @cError )
      IF Len( cError ) > 0
         OutErr( TvUtf8String( "the valid clause of " + aF[ F_NAME ] + " is no expression: " + cError ) + Chr( 10 ) )
         lOk := .F.
      ENDIF
   NEXT
   RETURN lOk

STATIC FUNCTION TvTest( bClause )
   LOCAL xResult
   IF bClause == NIL
      RETURN .T.
   ENDIF
   xResult := Eval( bClause )
   RETURN ValType( xResult ) == "L" .AND. xResult

STATIC PROCEDURE TvBell()
   LOCAL nRow := Row(), nCol := Col()
   QQOut( Chr( 7 ) )
   SetPos( nRow, nCol )
   RETURN

STATIC PROCEDURE TvRead( aGets )
   LOCAL k := 1, nStep := 1, lCarry := .F., aF, aHow
   IF Len( aGets ) == 0
      Inkey( 0 )  /* nothing to read: the screen stays until a key */
      RETURN
   ENDIF
   SetCursor( 1 )
   DO WHILE k >= 1 .AND. k <= Len( aGets )
      aF := aGets[ k ]
      IF !TvTest( aF[ F_WHEN ] )
         k += nStep
         IF k < 1
            k := 1
            nStep := 1
         ENDIF
         LOOP
      ENDIF
      lCarry := lCarry .OR. aF[ F_ATEND ]
      aHow := TvEdit( aF, lCarry )
      lCarry := aHow[ 2 ]
      TvStoreVariable( aF )
      IF aHow[ 1 ] == TV_ESC
         RETURN
      ENDIF
      IF !TvInRange( aF ) .OR. ( aF[ F_TYPE ] == "D" .AND. !TvDateOk( aF ) ) .OR. !TvTest( aF[ F_VALID ] )
         TvBell()
         LOOP
      ENDIF
      IF aHow[ 1 ] == TV_END
         RETURN
      ENDIF
      nStep := iif( aHow[ 1 ] == TV_PREV, -1, 1 )
      k += nStep
   ENDDO
   RETURN

EXIT PROCEDURE TvRun
   LOCAL aGets := {}, o, cOut := ""
   FOR EACH o IN s_aObjects
      IF o[ 1 ] == "G"
         AAdd( aGets, o[ 2 ] )
      ENDIF
   NEXT
   IF !TvCompileClauses( aGets )
      ErrorLevel( 1 )
      RETURN
   ENDIF
   /* The 16 colours as the terminal's own, not as 256-colour look-alikes. */
   hb_SetEnv( "HARBOUR", AllTrim( GetEnv( "HARBOUR" ) + " GTTRM:EXCLR=4" ) )
   hb_gtReload( "TRM" )
   /* No mouse reporting: the READ takes keys only, and the terminal's own
      selection keeps working. */
   FWrite( 1, Chr( 27 ) + "[?1002l" + Chr( 27 ) + "[?1001r" )
   hb_cdpSelect( "EN" )
   hb_SetTermCP( "UTF8", "EN", .T. )
   SET SCOREBOARD OFF
   SetCursor( 0 )
   TvColour( s_nScreenFg, s_nScreenBg )
   DispBegin()
   hb_Scroll( 0, 0, MaxRow(), MaxCol(), NIL, NIL, s_cColour )
   FOR EACH o IN s_aObjects
      DO CASE
      CASE o[ 1 ] == "B"
         TvDrawBox( o[ 2 ], o[ 3 ], o[ 4 ], o[ 5 ], o[ 6 ], o[ 7 ], o[ 8 ] )
      CASE o[ 1 ] == "T"
         TvColour( o[ 4 ], o[ 5 ] )
         TvTextAt( o[ 2 ], o[ 3 ], o[ 6 ] )
      OTHERWISE
         TvShow( o[ 2 ] )
      ENDCASE
   NEXT
   DispEnd()
   TvRead( aGets )
   /* The values as the design names them, after the screen, in UTF-8; a
      number is a number even where the READ never came. */
   FOR EACH o IN aGets
      IF o[ F_NUMERIC ] .AND. Len( s_hValues[ o[ F_NAME ] ] ) == 0
         s_hValues[ o[ F_NAME ] ] := LTrim( Str( 0, 60, TvDecimals( o[ F_PIC ] ) ) )
      ENDIF
   NEXT
   FOR EACH o IN aGets
      cOut += TvUtf8String( o[ F_NAME ] + "=" + s_hValues[ o[ F_NAME ] ] ) + Chr( 10 )
   NEXT
   SetColor( "7/0" )
   CLS
   SetCursor( 1 )
   /* The terminal given back first; then the bytes as they are, untranslated. */
   hb_gtReload( "STD" )
   FWrite( 1, cOut )
   RETURN
