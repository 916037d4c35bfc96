      >>SOURCE FORMAT IS FREE
*> Driver for the screens that templates/cobol.tem writes.
*>
*> A TALVOR template has no line after the last object, and its two header
*> lines cannot hold the drawing and the READ. The template therefore writes
*> the screen as a list of COBOL statements, and this program COPYs that list
*> into its last paragraph, TV-OBJECTS. It performs the paragraph once to draw
*> the screen, then again and again to read the GETs: each pass reads the one
*> GET whose turn it is, so that Up can go back to the GET before.
*>
*> Build:  save the converted screen as screen.cpy beside this file, then
*>         cobc -x talvor-cobol.cob           (GnuCOBOL 3, free format)
*>
*> Rows and columns count from 0 in the statements, as TALVOR writes them
*> with the home and start positions at their defaults; cells outside the
*> 80 x 25 screen are not drawn. Colours are the 16 console colours:
*> GnuCOBOL shows only eight foregrounds, so 8 to 15 are the dark colour
*> WITH HIGHLIGHT (bold, or bright on most terminals); backgrounds are taken
*> mod 8, so there is no blink. Literal texts are code page 437 and are
*> written in their Unicode glyphs: the terminal must use UTF-8.
*>
*> Every GET and variable SAY has a text value under the design's name (any
*> name works): FUNCTION TV-VALUE("name") gives it. In a GET's valid clause
*> TV-INPUT is the text just read.
*>
*> GETs are edited as TALVOR's own field editor edits them (see "How the
*> programs read GETs" in README.md): the keys come from curses itself, so
*> Up, Down, PgDn, Esc and the others work without any setting. With no
*> GETs the program waits for one key. After the READ it writes name=value
*> for every GET, in reading order, and ends with exit code 0, or 1 when the
*> input ended before the READ was done.

*> FUNCTION TV-VALUE("name"): the value under a name, blank when it has none.
IDENTIFICATION DIVISION.
FUNCTION-ID. TV-VALUE.
DATA DIVISION.
WORKING-STORAGE SECTION.
01 TV-STORE EXTERNAL.
    05 TV-NAMES-USED PIC 9(4).
    05 TV-STORED OCCURS 200.
        10 TV-STORED-NAME PIC X(64).
        10 TV-STORED-VALUE PIC X(255).
01 TV-I PIC 9(4).
LINKAGE SECTION.
01 TV-WANTED PIC X ANY LENGTH.
01 TV-RESULT PIC X(255).
PROCEDURE DIVISION USING TV-WANTED RETURNING TV-RESULT.
    MOVE SPACES TO TV-RESULT
    PERFORM VARYING TV-I FROM 1 BY 1 UNTIL TV-I > TV-NAMES-USED
        IF TV-STORED-NAME(TV-I) = TV-WANTED
            MOVE TV-STORED-VALUE(TV-I) TO TV-RESULT
            EXIT PERFORM
        END-IF
    END-PERFORM
    GOBACK.
END FUNCTION TV-VALUE.

IDENTIFICATION DIVISION.
PROGRAM-ID. TALVOR-SCREEN.
ENVIRONMENT DIVISION.
CONFIGURATION SECTION.
SPECIAL-NAMES.
    CRT STATUS IS TV-KEY.
REPOSITORY.
    FUNCTION TV-VALUE.
DATA DIVISION.
WORKING-STORAGE SECTION.
*> The values by name; the same record as in TV-VALUE below.
01 TV-STORE EXTERNAL.
    05 TV-NAMES-USED PIC 9(4).
    05 TV-STORED OCCURS 200.
        10 TV-STORED-NAME PIC X(64).
        10 TV-STORED-VALUE PIC X(255).

*> The object the statements describe.
01 TV-ROW PIC S9(4).
01 TV-COL PIC S9(4).
01 TV-ROW2 PIC S9(4).
01 TV-COL2 PIC S9(4).
01 TV-FG PIC S9(4).
01 TV-BG PIC S9(4).
01 TV-WIDTH PIC S9(4).
01 TV-FRAME PIC 9.
01 TV-DEC PIC S9(4).
01 TV-TYPE PIC X.
*> After a blank, as the literals below.
01 TV-NAME PIC X(65).
*> Literals are written with a blank in front, so that none is empty.
01 TV-TEXT PIC X(256).
01 TV-PICTURE PIC X(256).
01 TV-LOW PIC X(256).
01 TV-HIGH PIC X(256).
01 TV-INPUT PIC X(255).

*> Drawing and reading.
01 TV-MODE PIC X VALUE "D".
    88 TV-DRAWING VALUE "D".
    88 TV-READING VALUE "R".
01 TV-TURN-FLAG PIC X VALUE "N".
    88 TV-TURN VALUE "Y" FALSE "N".
01 TV-LEFT-FLAG PIC X VALUE "N".
    88 TV-LEFT VALUE "Y" FALSE "N".
01 TV-LOST-FLAG PIC X VALUE "N".
    88 TV-LOST VALUE "Y" FALSE "N".
01 TV-POS PIC S9(4).
01 TV-GETS PIC S9(4).
01 TV-TARGET PIC S9(4).
01 TV-DIR PIC S9.
01 TV-SLOT PIC 9(4).
01 TV-KEY PIC 9(4).
01 TV-KEY-CODE BINARY-LONG.
01 TV-LOCALE USAGE POINTER.
01 TV-NO-NAME PIC X VALUE X"00".
01 TV-COUNT PIC 9(4).

*> A run of cells for TV-PUT: code page 437 in, UTF-8 out.
01 TV-CELLS PIC X(255).
01 TV-CELL-COUNT PIC S9(4).
01 TV-OUT PIC X(765).
01 TV-OUT-LEN PIC S9(4).
01 TV-FIRST PIC S9(4).
01 TV-LAST PIC S9(4).
01 TV-AT PIC S9(4).
01 TV-I PIC S9(4).
01 TV-R PIC S9(4).
01 TV-C PIC S9(4).
01 TV-CODE PIC 9(3).
01 TV-GLYPH PIC X(3).
01 TV-GLYPH-LEN PIC 9.
01 TV-LINE PIC 99.
01 TV-COLUMN PIC 99.
01 TV-FORE PIC 9.
01 TV-BACK PIC 9.
01 TV-BRIGHT-FLAG PIC X.
    88 TV-BRIGHT VALUE "Y" FALSE "N".
01 TV-UPPER-FLAG PIC X.
    88 TV-UPPER VALUE "Y" FALSE "N".
01 TV-OK-FLAG PIC X.
    88 TV-OK VALUE "Y" FALSE "N".
01 TV-NUMERIC-FLAG PIC X.
    88 TV-NUMERIC VALUE "Y" FALSE "N".
01 TV-GET-NAMES.
    05 TV-GET-NAME PIC X(64) OCCURS 200.

*> How the GET just read was left.
01 TV-HOW PIC 9 VALUE 9.
    88 TV-HOW-NEXT VALUE 0.
    88 TV-HOW-PREV VALUE 1.
    88 TV-HOW-END VALUE 2.
    88 TV-HOW-ESC VALUE 3.
    88 TV-HOW-NONE VALUE 9.
01 TV-OVERWRITE-FLAG PIC X VALUE "Y".
    88 TV-OVERWRITE VALUE "Y" FALSE "N".
01 TV-CARRY-FLAG PIC X VALUE "N".
    88 TV-CARRY VALUE "Y" FALSE "N".

*> The picture a field is edited and shown with, and its functions.
01 TV-PIC PIC X(256).
01 TV-PLEN PIC S9(4).
01 TV-FNUM-FLAG PIC X.
    88 TV-FNUM VALUE "Y" FALSE "N".
01 TV-ATEND-FLAG PIC X.
    88 TV-ATEND VALUE "Y" FALSE "N".
01 TV-CLEAR-FLAG PIC X.
    88 TV-CLEAR VALUE "Y" FALSE "N".
01 TV-BWZ-FLAG PIC X.
    88 TV-BWZ VALUE "Y" FALSE "N".
01 TV-PC PIC X.
    88 TV-PC-TMPL VALUE "!" "#" "9" "A" "L" "X" "Y".
01 TV-CH PIC X.
    88 TV-CH-DIGIT VALUE "0" THRU "9".
    88 TV-CH-LETTER VALUE "A" THRU "Z" "a" THRU "z".

*> One visit of a field: positions from 1; the edit text TV-T holds one
*> character per position and blanks from TV-TLEN + 1 on.
01 TV-T PIC X(258).
01 TV-TMP PIC X(258).
01 TV-MASK PIC X(256).
01 TV-START PIC X(256).
01 TV-TLEN PIC S9(4).
01 TV-U PIC S9(4).
01 TV-CUR PIC S9(4).
01 TV-FPOS PIC S9(4).
01 TV-LPOS PIC S9(4).
01 TV-P PIC S9(4).
01 TV-Q PIC S9(4).
01 TV-J PIC S9(4).
01 TV-N PIC S9(4).
01 TV-DA PIC S9(4).
01 TV-DB PIC S9(4).
01 TV-OLD-U PIC S9(4).
01 TV-POINT PIC S9(4).
01 TV-FIRST-KEYS PIC S9(4).
01 TV-FCOL PIC S9(4).
01 TV-STORE-CH PIC X.
01 TV-TYPED PIC X.
01 TV-ENTER-FLAG PIC X.
    88 TV-AS-ENTER VALUE "Y" FALSE "N".
01 TV-DONE-FLAG PIC X.
    88 TV-DONE VALUE "Y" FALSE "N".
01 TV-EDITING-FLAG PIC X.
    88 TV-EDIT-FORMAT VALUE "Y" FALSE "N".

*> Numbers.
01 TV-NUM PIC S9(20)V9(15).
01 TV-WHOLE PIC S9(20).
01 TV-NUM-EDIT PIC -(20)9.9(15).
01 TV-NUM-CHARS PIC X(37).
01 TV-NUM-TEXT PIC X(300).
01 TV-NUM-LEN PIC S9(4).
01 TV-NUM-OK-FLAG PIC X.
    88 TV-NUM-OK VALUE "Y" FALSE "N".
01 TV-DIGITS PIC S9(4).
01 TV-POINTS PIC S9(4).
01 TV-IP PIC X(40).
01 TV-IPLEN PIC S9(4).
01 TV-FRAC PIC X(20).
01 TV-K PIC S9(4).
01 TV-FMT PIC X(256).
01 TV-DECS PIC S9(4).
01 TV-LOW-NUM PIC S9(20)V9(15).
01 TV-HIGH-NUM PIC S9(20)V9(15).
01 TV-BOUND PIC X(256).
01 TV-LO PIC X(256).
01 TV-HI PIC X(256).
01 TV-VLEN PIC S9(4).

*> Dates.
01 TV-DATE.
    05 TV-PART PIC 9(6) OCCURS 3.
    05 TV-PART-DIGITS PIC 9(4) OCCURS 3.
01 TV-PARTS PIC 9.
01 TV-ANY-DIGIT PIC X.
01 TV-BLANK PIC X.
01 TV-DAYS PIC 99.
01 TV-MONTH-DAYS PIC X(24) VALUE "312931303130313130313031".

*> The lines written at the end.
01 TV-LINE-OUT PIC X(1100).
01 TV-LINE-LEN PIC S9(4).
01 TV-WRITE-LEN BINARY-LONG.
01 TV-MOVE-ROW BINARY-LONG.
01 TV-MOVE-COL BINARY-LONG.

*> Top-left, top-right, horizontal, vertical, bottom-left, bottom-right.
01 TV-FRAMES.
    05 TV-SINGLE PIC X(6) VALUE X"DABFC4B3C0D9".
    05 TV-DOUBLE PIC X(6) VALUE X"C9BBCDBAC8BC".
01 TV-SET PIC X(6).

*> Code page 437 from 127 on as UTF-8, three bytes each (two-byte ones
*> padded with a blank).
01 TV-UTF8-DATA.
    05 FILLER PIC X(24) VALUE X"E28C82C38720C3BC20C3A920C3A220C3A420C3A020C3A520".
    05 FILLER PIC X(24) VALUE X"C3A720C3AA20C3AB20C3A820C3AF20C3AE20C3AC20C38420".
    05 FILLER PIC X(24) VALUE X"C38520C38920C3A620C38620C3B420C3B620C3B220C3BB20".
    05 FILLER PIC X(24) VALUE X"C3B920C3BF20C39620C39C20C2A220C2A320C2A520E282A7".
    05 FILLER PIC X(24) VALUE X"C69220C3A120C3AD20C3B320C3BA20C3B120C39120C2AA20".
    05 FILLER PIC X(24) VALUE X"C2BA20C2BF20E28C90C2AC20C2BD20C2BC20C2A120C2AB20".
    05 FILLER PIC X(24) VALUE X"C2BB20E29691E29692E29693E29482E294A4E295A1E295A2".
    05 FILLER PIC X(24) VALUE X"E29596E29595E295A3E29591E29597E2959DE2959CE2959B".
    05 FILLER PIC X(24) VALUE X"E29490E29494E294B4E294ACE2949CE29480E294BCE2959E".
    05 FILLER PIC X(24) VALUE X"E2959FE2959AE29594E295A9E295A6E295A0E29590E295AC".
    05 FILLER PIC X(24) VALUE X"E295A7E295A8E295A4E295A5E29599E29598E29592E29593".
    05 FILLER PIC X(24) VALUE X"E295ABE295AAE29498E2948CE29688E29684E2968CE29690".
    05 FILLER PIC X(24) VALUE X"E29680CEB120C39F20CE9320CF8020CEA320CF8320C2B520".
    05 FILLER PIC X(24) VALUE X"CF8420CEA620CE9820CEA920CEB420E2889ECF8620CEB520".
    05 FILLER PIC X(24) VALUE X"E288A9E289A1C2B120E289A5E289A4E28CA0E28CA1C3B720".
    05 FILLER PIC X(24) VALUE X"E28988C2B020E28899C2B720E2889AE281BFC2B220E296A0".
    05 FILLER PIC X(3) VALUE X"C2A020".
01 TV-UTF8-TABLE REDEFINES TV-UTF8-DATA.
    05 TV-UTF8 PIC X(3) OCCURS 129.

*> Code page 437 1 to 31 as UTF-8, the same way.
01 TV-UTF8-LOW-DATA.
    05 FILLER PIC X(24) VALUE X"E298BAE298BBE299A5E299A6E299A3E299A0E280A2E29798".
    05 FILLER PIC X(24) VALUE X"E2978BE29799E29982E29980E299AAE299ABE298BCE296BA".
    05 FILLER PIC X(24) VALUE X"E29784E28695E280BCC2B620C2A720E296ACE286A8E28691".
    05 FILLER PIC X(21) VALUE X"E28693E28692E28690E2889FE28694E296B2E296BC".
01 TV-UTF8-LOW-TABLE REDEFINES TV-UTF8-LOW-DATA.
    05 TV-UTF8-LOW PIC X(3) OCCURS 31.

*> A typed character: get_wch's result and the character.
01 TV-WRC BINARY-LONG.
01 TV-WCH BINARY-LONG.
01 TV-WANT-GLYPH PIC X(3).
01 TV-W64 PIC 9(7).
01 TV-W4096 PIC 9(7).
01 TV-KEY-FOUND-FLAG PIC X.
    88 TV-KEY-FOUND VALUE "Y" FALSE "N".

*> What a numeric GET holds where the READ never came: a number all the same.
01 TV-GET-ZEROS.
    05 TV-GET-ZERO PIC X(20) OCCURS 200.

PROCEDURE DIVISION.
TV-MAIN.
    *> libcob leaves LC_CTYPE at "C"; ncursesw needs the terminal's
    *> (UTF-8) character set to show the glyphs. 0 is LC_CTYPE on Linux.
    CALL "setlocale" USING BY VALUE 0 BY REFERENCE TV-NO-NAME
        RETURNING TV-LOCALE
    MOVE 0 TO TV-NAMES-USED
    SET TV-DRAWING TO TRUE
    MOVE 0 TO TV-POS
    PERFORM TV-OBJECTS
    MOVE TV-POS TO TV-GETS
    SET TV-READING TO TRUE
    MOVE 1 TO TV-TARGET
    MOVE 1 TO TV-DIR
    *> The screen is open once something was drawn: Esc alone, not after a second.
    CALL "set_escdelay" USING BY VALUE 25
    IF TV-GETS = 0
        *> Any key. CBL_READ_KBD_CHAR would blank the cell under the cursor,
        *> so curses reads it.
        CALL "getch" RETURNING TV-KEY-CODE
        IF TV-KEY-CODE < 0
            SET TV-LOST TO TRUE
        END-IF
    ELSE
        CALL "curs_set" USING BY VALUE 1
        PERFORM UNTIL TV-TARGET < 1 OR TV-TARGET > TV-GETS
            MOVE 0 TO TV-POS
            PERFORM TV-OBJECTS
        END-PERFORM
    END-IF
    *> The Enter handed to ACCEPT OMITTED tells libcob that the screen was
    *> read, or it would ask for a key at STOP RUN.
    CALL "ungetch" USING BY VALUE 13
    ACCEPT OMITTED
    PERFORM TV-PRINT
    IF TV-LOST
        MOVE 1 TO RETURN-CODE
    ELSE
        MOVE 0 TO RETURN-CODE
    END-IF
    STOP RUN.

*> name=value for every GET, on the terminal once the screen is closed.
*> libcob closes the screen again at STOP RUN: it is opened once more, so
*> that closing it leaves the cursor after the lines.
TV-PRINT.
    IF TV-GETS = 0
        EXIT PARAGRAPH
    END-IF
    CALL "endwin"
    PERFORM VARYING TV-P FROM 1 BY 1 UNTIL TV-P > TV-GETS OR TV-P > 200
        MOVE SPACE TO TV-NAME
        MOVE TV-GET-NAME(TV-P) TO TV-NAME(2:)
        PERFORM TV-FIND
        MOVE SPACES TO TV-LINE-OUT
        MOVE 64 TO TV-N
        PERFORM UNTIL TV-N < 1 OR TV-GET-NAME(TV-P)(TV-N:1) NOT = SPACE
            SUBTRACT 1 FROM TV-N
        END-PERFORM
        MOVE 0 TO TV-LINE-LEN
        IF TV-N > 0
            MOVE TV-GET-NAME(TV-P) TO TV-CELLS
            MOVE 1 TO TV-FIRST
            MOVE TV-N TO TV-LAST
            PERFORM TV-UTF8-CELLS
            MOVE TV-OUT(1:TV-OUT-LEN) TO TV-LINE-OUT(1:TV-OUT-LEN)
            MOVE TV-OUT-LEN TO TV-LINE-LEN
        END-IF
        ADD 1 TO TV-LINE-LEN
        MOVE "=" TO TV-LINE-OUT(TV-LINE-LEN:1)
        IF TV-STORED-VALUE(TV-SLOT) = SPACES
            MOVE TV-GET-ZERO(TV-P) TO TV-STORED-VALUE(TV-SLOT)
        END-IF
        MOVE 255 TO TV-N
        PERFORM UNTIL TV-N < 1 OR TV-STORED-VALUE(TV-SLOT)(TV-N:1) NOT = SPACE
            SUBTRACT 1 FROM TV-N
        END-PERFORM
        IF TV-N > 0
            MOVE TV-STORED-VALUE(TV-SLOT) TO TV-CELLS
            MOVE 1 TO TV-FIRST
            MOVE TV-N TO TV-LAST
            PERFORM TV-UTF8-CELLS
            MOVE TV-OUT(1:TV-OUT-LEN) TO TV-LINE-OUT(TV-LINE-LEN + 1:TV-OUT-LEN)
            ADD TV-OUT-LEN TO TV-LINE-LEN
        END-IF
        ADD 1 TO TV-LINE-LEN
        MOVE X"0A" TO TV-LINE-OUT(TV-LINE-LEN:1)
        MOVE TV-LINE-LEN TO TV-WRITE-LEN
        CALL "write" USING BY VALUE 1 BY REFERENCE TV-LINE-OUT BY VALUE TV-WRITE-LEN
    END-PERFORM
    CALL "refresh".

*> Console colours TV-FG on TV-BG as GnuCOBOL can show them.
TV-COLOURS.
    COMPUTE TV-FORE = FUNCTION MOD(TV-FG, 8)
    COMPUTE TV-BACK = FUNCTION MOD(TV-BG, 8)
    IF FUNCTION MOD(TV-FG, 16) >= 8
        SET TV-BRIGHT TO TRUE
    ELSE
        SET TV-BRIGHT TO FALSE
    END-IF.

*> TV-CELL-COUNT cells of TV-CELLS at TV-ROW, TV-COL (from 0), clipped to
*> the screen: DISPLAY would wrap them onto the next row.
TV-PUT.
    IF TV-ROW < 0 OR TV-ROW > 24 OR TV-CELL-COUNT < 1
        EXIT PARAGRAPH
    END-IF
    MOVE 1 TO TV-FIRST
    MOVE TV-COL TO TV-AT
    IF TV-AT < 0
        COMPUTE TV-FIRST = 1 - TV-AT
        MOVE 0 TO TV-AT
    END-IF
    MOVE TV-CELL-COUNT TO TV-LAST
    IF TV-COL + TV-CELL-COUNT > 80
        COMPUTE TV-LAST = 80 - TV-COL
    END-IF
    IF TV-FIRST > TV-LAST
        EXIT PARAGRAPH
    END-IF
    PERFORM TV-UTF8-CELLS
    COMPUTE TV-LINE = TV-ROW + 1
    COMPUTE TV-COLUMN = TV-AT + 1
    IF TV-BRIGHT
        DISPLAY TV-OUT(1:TV-OUT-LEN) AT LINE TV-LINE COL TV-COLUMN
            WITH HIGHLIGHT FOREGROUND-COLOR TV-FORE BACKGROUND-COLOR TV-BACK
    ELSE
        DISPLAY TV-OUT(1:TV-OUT-LEN) AT LINE TV-LINE COL TV-COLUMN
            WITH FOREGROUND-COLOR TV-FORE BACKGROUND-COLOR TV-BACK
    END-IF.

*> TV-CELLS(TV-FIRST .. TV-LAST), code page 437, as UTF-8 in TV-OUT(1:TV-OUT-LEN).
TV-UTF8-CELLS.
    MOVE 0 TO TV-OUT-LEN
    PERFORM VARYING TV-I FROM TV-FIRST BY 1 UNTIL TV-I > TV-LAST
        COMPUTE TV-CODE = FUNCTION ORD(TV-CELLS(TV-I:1)) - 1
        EVALUATE TRUE
            WHEN TV-CODE >= 127
                MOVE TV-UTF8(TV-CODE - 126) TO TV-GLYPH
                IF TV-GLYPH(1:1) < X"E0"
                    MOVE 2 TO TV-GLYPH-LEN
                ELSE
                    MOVE 3 TO TV-GLYPH-LEN
                END-IF
            WHEN TV-CODE = 0
                MOVE SPACE TO TV-GLYPH
                MOVE 1 TO TV-GLYPH-LEN
            WHEN TV-CODE < 32
                MOVE TV-UTF8-LOW(TV-CODE) TO TV-GLYPH
                IF TV-GLYPH(1:1) < X"E0"
                    MOVE 2 TO TV-GLYPH-LEN
                ELSE
                    MOVE 3 TO TV-GLYPH-LEN
                END-IF
            WHEN OTHER
                MOVE TV-CELLS(TV-I:1) TO TV-GLYPH
                MOVE 1 TO TV-GLYPH-LEN
        END-EVALUATE
        MOVE TV-GLYPH(1:TV-GLYPH-LEN) TO TV-OUT(TV-OUT-LEN + 1:TV-GLYPH-LEN)
        ADD TV-GLYPH-LEN TO TV-OUT-LEN
    END-PERFORM.

*> The whole screen in its colours. Row by row rather than BLANK SCREEN,
*> which would not make the blanks bright.
TV-SCREEN.
    IF TV-READING
        EXIT PARAGRAPH
    END-IF
    PERFORM TV-COLOURS
    MOVE SPACES TO TV-CELLS
    MOVE 80 TO TV-CELL-COUNT
    MOVE 0 TO TV-COL
    PERFORM VARYING TV-ROW FROM 0 BY 1 UNTIL TV-ROW > 24
        PERFORM TV-PUT
    END-PERFORM.

*> As the designer draws: a box of one row is a line, of one column too.
TV-BOX.
    IF TV-READING
        EXIT PARAGRAPH
    END-IF
    PERFORM TV-COLOURS
    IF TV-FRAME = 1
        MOVE TV-DOUBLE TO TV-SET
    ELSE
        MOVE TV-SINGLE TO TV-SET
    END-IF
    COMPUTE TV-CELL-COUNT = FUNCTION MIN(TV-COL2 - TV-COL + 1, 255)
    EVALUATE TRUE
        WHEN TV-COL = TV-COL2
            MOVE TV-SET(4:1) TO TV-CELLS
            MOVE 1 TO TV-CELL-COUNT
            MOVE TV-ROW TO TV-R
            PERFORM VARYING TV-ROW FROM TV-R BY 1 UNTIL TV-ROW > TV-ROW2
                PERFORM TV-PUT
            END-PERFORM
        WHEN TV-ROW = TV-ROW2
            MOVE SPACES TO TV-CELLS
            INSPECT TV-CELLS REPLACING ALL SPACE BY TV-SET(3:1)
            PERFORM TV-PUT
        WHEN OTHER
            MOVE SPACES TO TV-CELLS
            INSPECT TV-CELLS REPLACING ALL SPACE BY TV-SET(3:1)
            MOVE TV-SET(1:1) TO TV-CELLS(1:1)
            MOVE TV-SET(2:1) TO TV-CELLS(TV-CELL-COUNT:1)
            PERFORM TV-PUT
            MOVE TV-SET(5:1) TO TV-CELLS(1:1)
            MOVE TV-SET(6:1) TO TV-CELLS(TV-CELL-COUNT:1)
            MOVE TV-ROW TO TV-R
            MOVE TV-ROW2 TO TV-ROW
            PERFORM TV-PUT
            MOVE TV-SET(4:1) TO TV-CELLS
            MOVE 1 TO TV-CELL-COUNT
            COMPUTE TV-I = TV-R + 1
            PERFORM VARYING TV-ROW FROM TV-I BY 1 UNTIL TV-ROW >= TV-ROW2
                PERFORM TV-PUT
                MOVE TV-COL TO TV-C
                MOVE TV-COL2 TO TV-COL
                PERFORM TV-PUT
                MOVE TV-C TO TV-COL
            END-PERFORM
    END-EVALUATE.

*> A literal text: TV-WIDTH characters after the leading blank.
TV-SAY-TEXT.
    IF TV-READING
        EXIT PARAGRAPH
    END-IF
    PERFORM TV-COLOURS
    MOVE TV-TEXT(2:) TO TV-CELLS
    COMPUTE TV-CELL-COUNT = FUNCTION MIN(TV-WIDTH, 255)
    PERFORM TV-PUT.

*> The value of TV-NAME: TV-SLOT, made when the name is new.
TV-FIND.
    PERFORM VARYING TV-SLOT FROM 1 BY 1
            UNTIL TV-SLOT > TV-NAMES-USED OR TV-STORED-NAME(TV-SLOT) = TV-NAME(2:)
        CONTINUE
    END-PERFORM
    IF TV-SLOT > TV-NAMES-USED
        IF TV-NAMES-USED < 200
            ADD 1 TO TV-NAMES-USED
        END-IF
        MOVE TV-NAMES-USED TO TV-SLOT
        MOVE TV-NAME(2:) TO TV-STORED-NAME(TV-SLOT)
        MOVE SPACES TO TV-STORED-VALUE(TV-SLOT)
    END-IF.

*> ---- fields ---------------------------------------------------------------

*> TV-PIC and TV-PLEN for TV-TYPE, TV-WIDTH, TV-DEC and TV-PICTURE, with
*> the picture's functions.
TV-FIELD-OF.
    SET TV-ATEND TO FALSE
    SET TV-CLEAR TO TRUE
    SET TV-BWZ TO FALSE
    MOVE TV-PICTURE(2:) TO TV-PIC
    MOVE 255 TO TV-PLEN
    PERFORM UNTIL TV-PLEN < 1 OR TV-PIC(TV-PLEN:1) NOT = SPACE
        SUBTRACT 1 FROM TV-PLEN
    END-PERFORM
    MOVE FUNCTION MAX(0, FUNCTION MIN(TV-WIDTH, 255)) TO TV-N
    IF TV-TYPE = "B" OR "I" OR "N" OR "R"
        SET TV-FNUM TO TRUE
        IF TV-PLEN >= 2 AND TV-PIC(1:2) = "@Z"
            SET TV-BWZ TO TRUE
            MOVE TV-PIC(3:) TO TV-TMP
            MOVE TV-TMP TO TV-PIC
            SUBTRACT 2 FROM TV-PLEN
        END-IF
        IF TV-PLEN = 0
            MOVE ALL "#" TO TV-PIC
            MOVE TV-N TO TV-PLEN
            IF TV-DEC > 0 AND TV-N - TV-DEC >= 1
                MOVE "." TO TV-PIC(TV-N - TV-DEC:1)
            END-IF
        ELSE
            *> The field keeps to the cells the design gives it.
            IF TV-N > 0 AND TV-PLEN > TV-N
                MOVE TV-N TO TV-PLEN
            END-IF
        END-IF
    ELSE
        SET TV-FNUM TO FALSE
        EVALUATE TRUE
            WHEN TV-PLEN >= 2 AND TV-PIC(1:2) = "@!"
                MOVE ALL "!" TO TV-PIC
                MOVE TV-N TO TV-PLEN
            WHEN TV-PLEN >= 2 AND TV-PIC(1:2) = "@A"
                MOVE ALL "A" TO TV-PIC
                MOVE TV-N TO TV-PLEN
            WHEN TV-PLEN >= 2 AND (TV-PIC(1:2) = "@E" OR TV-PIC(1:2) = "@K")
                *> @K: cleared by a first character, as every field is.
                IF TV-PIC(2:1) = "E"
                    SET TV-ATEND TO TRUE
                END-IF
                MOVE TV-PIC(4:) TO TV-TMP
                MOVE TV-TMP TO TV-PIC
                COMPUTE TV-PLEN = FUNCTION MAX(0, TV-PLEN - 3)
        END-EVALUATE
        IF TV-PLEN > TV-N
            MOVE TV-N TO TV-PLEN
        END-IF
        IF TV-PLEN = 0
            EVALUATE TRUE
                WHEN TV-TYPE = "D" AND TV-N = 8
                    MOVE "99/99/99" TO TV-PIC
                    MOVE 8 TO TV-PLEN
                WHEN TV-TYPE = "L"
                    MOVE "L" TO TV-PIC
                    MOVE 1 TO TV-PLEN
                WHEN OTHER
                    MOVE ALL "X" TO TV-PIC
                    MOVE TV-N TO TV-PLEN
            END-EVALUATE
        END-IF
    END-IF
    IF TV-PLEN < 256
        MOVE SPACES TO TV-PIC(TV-PLEN + 1:)
    END-IF.

*> TV-PC: the picture's character at TV-P, a blank outside it.
TV-PIC-AT.
    IF TV-P >= 1 AND TV-P <= TV-PLEN
        MOVE TV-PIC(TV-P:1) TO TV-PC
    ELSE
        MOVE SPACE TO TV-PC
    END-IF.

*> TV-CH shown at a template position TV-PC: TV-CH changed.
TV-SHOWN.
    EVALUATE TV-PC
        WHEN "!"
            MOVE FUNCTION UPPER-CASE(TV-CH) TO TV-CH
        WHEN "#"
            IF NOT TV-CH-DIGIT AND TV-CH NOT = SPACE AND TV-CH NOT = "-" AND TV-CH NOT = "."
                MOVE SPACE TO TV-CH
            END-IF
        WHEN "9"
            IF NOT TV-CH-DIGIT
                MOVE SPACE TO TV-CH
            END-IF
        WHEN "A"
            IF NOT TV-CH-LETTER AND TV-CH NOT = SPACE AND TV-CH NOT = "-" AND TV-CH NOT = "."
                MOVE SPACE TO TV-CH
            END-IF
        WHEN "L"
            MOVE FUNCTION UPPER-CASE(TV-CH) TO TV-CH
            IF TV-CH NOT = "T" AND TV-CH NOT = "F"
                MOVE SPACE TO TV-CH
            END-IF
        WHEN "Y"
            MOVE FUNCTION UPPER-CASE(TV-CH) TO TV-CH
            IF TV-CH NOT = "Y" AND TV-CH NOT = "N"
                MOVE SPACE TO TV-CH
            END-IF
    END-EVALUATE.

*> TV-STORE-CH: what typing TV-CH stores at a template position TV-PC of a
*> text field; LOW-VALUE when refused.
TV-ACCEPTED.
    MOVE LOW-VALUE TO TV-STORE-CH
    EVALUATE TV-PC
        WHEN "!"
            MOVE FUNCTION UPPER-CASE(TV-CH) TO TV-STORE-CH
        WHEN "X"
            MOVE TV-CH TO TV-STORE-CH
        WHEN "#"
            IF TV-CH-DIGIT OR TV-CH = "+" OR TV-CH = "-" OR TV-CH = "."
                MOVE TV-CH TO TV-STORE-CH
            END-IF
        WHEN "9"
            IF TV-CH-DIGIT OR TV-CH = SPACE
                MOVE TV-CH TO TV-STORE-CH
            END-IF
        WHEN "A"
            IF TV-CH-LETTER OR TV-CH = SPACE OR TV-CH = "," OR TV-CH = "-" OR TV-CH = "."
                MOVE TV-CH TO TV-STORE-CH
            END-IF
        WHEN "L"
            IF FUNCTION UPPER-CASE(TV-CH) = "T" OR FUNCTION UPPER-CASE(TV-CH) = "F"
                MOVE FUNCTION UPPER-CASE(TV-CH) TO TV-STORE-CH
            END-IF
        WHEN "Y"
            IF FUNCTION UPPER-CASE(TV-CH) = "Y" OR FUNCTION UPPER-CASE(TV-CH) = "N"
                MOVE FUNCTION UPPER-CASE(TV-CH) TO TV-STORE-CH
            END-IF
    END-EVALUATE.

*> TV-NUM-TEXT(1:TV-NUM-LEN) as a number: a sign, digits and at most one
*> point, with a digit somewhere. TV-NUM-OK and TV-NUM.
TV-READ-NUMBER.
    SET TV-NUM-OK TO FALSE
    MOVE 0 TO TV-NUM TV-DIGITS TV-POINTS
    IF TV-NUM-LEN < 1
        EXIT PARAGRAPH
    END-IF
    MOVE 1 TO TV-K
    IF TV-NUM-TEXT(1:1) = "-" OR TV-NUM-TEXT(1:1) = "+"
        MOVE 2 TO TV-K
    END-IF
    PERFORM VARYING TV-K FROM TV-K BY 1 UNTIL TV-K > TV-NUM-LEN
        MOVE TV-NUM-TEXT(TV-K:1) TO TV-CH
        EVALUATE TRUE
            WHEN TV-CH-DIGIT
                ADD 1 TO TV-DIGITS
            WHEN TV-CH = "." AND TV-POINTS = 0
                ADD 1 TO TV-POINTS
            WHEN OTHER
                EXIT PARAGRAPH
        END-EVALUATE
    END-PERFORM
    IF TV-DIGITS > 0
        COMPUTE TV-NUM = FUNCTION NUMVAL(TV-NUM-TEXT(1:TV-NUM-LEN))
        SET TV-NUM-OK TO TRUE
    END-IF.

*> The stored value of TV-SLOT as a number: TV-NUM-OK and TV-NUM.
TV-VALUE-NUMBER.
    MOVE FUNCTION TRIM(TV-STORED-VALUE(TV-SLOT)) TO TV-NUM-TEXT
    MOVE 255 TO TV-NUM-LEN
    PERFORM UNTIL TV-NUM-LEN < 1 OR TV-NUM-TEXT(TV-NUM-LEN:1) NOT = SPACE
        SUBTRACT 1 FROM TV-NUM-LEN
    END-PERFORM
    PERFORM TV-READ-NUMBER.

*> TV-NUM through the picture into TV-FMT; the edit format lets a 9 show
*> the sign.
TV-FORMAT.
    MOVE TV-NUM TO TV-NUM-EDIT
    MOVE FUNCTION TRIM(TV-NUM-EDIT) TO TV-NUM-CHARS
    MOVE 0 TO TV-IPLEN
    PERFORM UNTIL TV-NUM-CHARS(TV-IPLEN + 1:1) = "."
        ADD 1 TO TV-IPLEN
    END-PERFORM
    MOVE TV-NUM-CHARS(1:TV-IPLEN) TO TV-IP
    MOVE TV-NUM-CHARS(TV-IPLEN + 2:15) TO TV-FRAC
    MOVE TV-PIC TO TV-FMT
    PERFORM TV-PIC-POINT
    IF TV-POINT > 0
        COMPUTE TV-P = TV-POINT - 1
    ELSE
        MOVE TV-PLEN TO TV-P
    END-IF
    MOVE 0 TO TV-K
    PERFORM VARYING TV-P FROM TV-P BY -1 UNTIL TV-P < 1
        IF TV-PIC(TV-P:1) = "#" OR TV-PIC(TV-P:1) = "9"
            IF TV-K < TV-IPLEN
                MOVE TV-IP(TV-IPLEN - TV-K:1) TO TV-CH
                ADD 1 TO TV-K
                IF TV-PIC(TV-P:1) = "9" AND TV-CH = "-" AND NOT TV-EDIT-FORMAT
                    MOVE SPACE TO TV-CH
                END-IF
                MOVE TV-CH TO TV-FMT(TV-P:1)
            ELSE
                MOVE SPACE TO TV-FMT(TV-P:1)
            END-IF
        END-IF
    END-PERFORM
    IF TV-POINT > 0
        MOVE 0 TO TV-K
        PERFORM VARYING TV-P FROM TV-POINT BY 1 UNTIL TV-P >= TV-PLEN
            IF TV-PIC(TV-P + 1:1) = "#" OR TV-PIC(TV-P + 1:1) = "9"
                ADD 1 TO TV-K
                IF TV-K <= 15
                    MOVE TV-FRAC(TV-K:1) TO TV-FMT(TV-P + 1:1)
                ELSE
                    MOVE SPACE TO TV-FMT(TV-P + 1:1)
                END-IF
            END-IF
        END-PERFORM
    END-IF.

*> The number the edit text holds under the picture into TV-NUM; 0 when it
*> holds none.
TV-NUMBER-OF.
    MOVE SPACES TO TV-NUM-TEXT
    MOVE 0 TO TV-NUM-LEN
    PERFORM VARYING TV-P FROM 1 BY 1 UNTIL TV-P > TV-TLEN OR TV-P > TV-PLEN
        MOVE TV-T(TV-P:1) TO TV-CH
        EVALUATE TRUE
            WHEN TV-PIC(TV-P:1) = "#" AND (TV-CH-DIGIT OR TV-CH = "-" OR TV-CH = ".")
            WHEN TV-PIC(TV-P:1) = "9" AND TV-CH-DIGIT
                ADD 1 TO TV-NUM-LEN
                MOVE TV-CH TO TV-NUM-TEXT(TV-NUM-LEN:1)
            WHEN TV-PIC(TV-P:1) = "."
                ADD 1 TO TV-NUM-LEN
                MOVE "." TO TV-NUM-TEXT(TV-NUM-LEN:1)
        END-EVALUATE
    END-PERFORM
    PERFORM UNTIL TV-NUM-LEN < 1 OR TV-NUM-TEXT(TV-NUM-LEN:1) NOT = "."
        SUBTRACT 1 FROM TV-NUM-LEN
    END-PERFORM
    PERFORM TV-READ-NUMBER
    IF NOT TV-NUM-OK
        MOVE 0 TO TV-NUM
    END-IF.

*> The field of TV-SLOT with its value; the design gives it its display length.
TV-SHOW.
    PERFORM TV-FIELD-OF
    PERFORM TV-COLOURS
    MOVE SPACES TO TV-CELLS
    IF TV-FNUM
        PERFORM TV-VALUE-NUMBER
        IF TV-NUM-OK AND NOT (TV-BWZ AND TV-NUM = 0)
            SET TV-EDIT-FORMAT TO FALSE
            PERFORM TV-FORMAT
            MOVE TV-FMT TO TV-CELLS
        END-IF
    ELSE
        PERFORM VARYING TV-P FROM 1 BY 1 UNTIL TV-P > TV-PLEN
            MOVE TV-PIC(TV-P:1) TO TV-PC
            IF TV-PC-TMPL
                MOVE TV-STORED-VALUE(TV-SLOT)(TV-P:1) TO TV-CH
                PERFORM TV-SHOWN
                MOVE TV-CH TO TV-CELLS(TV-P:1)
            ELSE
                MOVE TV-PC TO TV-CELLS(TV-P:1)
            END-IF
        END-PERFORM
    END-IF
    COMPUTE TV-CELL-COUNT = FUNCTION MAX(TV-PLEN, FUNCTION MIN(TV-WIDTH, 255))
    PERFORM TV-PUT.

*> A variable SAY, drawn with its value.
TV-SAY.
    IF TV-READING
        EXIT PARAGRAPH
    END-IF
    PERFORM TV-FIND
    PERFORM TV-SHOW.

*> Counts the GET; draws it, or sets TV-TURN when it is to be read now.
TV-GET.
    ADD 1 TO TV-POS
    SET TV-TURN TO FALSE
    SET TV-LEFT TO FALSE
    PERFORM TV-FIND
    IF TV-DRAWING
        PERFORM TV-SHOW
        IF TV-POS <= 200
            MOVE TV-NAME(2:) TO TV-GET-NAME(TV-POS)
            MOVE SPACES TO TV-GET-ZERO(TV-POS)
            IF TV-FNUM
                PERFORM TV-PIC-DECIMALS
                MOVE "0" TO TV-GET-ZERO(TV-POS)
                IF TV-DECS > 0
                    MOVE "." TO TV-GET-ZERO(TV-POS)(2:1)
                    MOVE ALL "0" TO TV-GET-ZERO(TV-POS)(3:FUNCTION MIN(TV-DECS, 15))
                END-IF
            END-IF
        END-IF
    ELSE
        IF TV-POS = TV-TARGET
            SET TV-TURN TO TRUE
        END-IF
    END-IF.

*> Its prefield is false: passed over the way the READ goes, turned forward
*> at the top.
TV-PASS.
    SET TV-TURN TO FALSE
    ADD TV-DIR TO TV-TARGET
    IF TV-TARGET < 1
        MOVE 1 TO TV-TARGET
        MOVE 1 TO TV-DIR
    END-IF.

*> Its valid clause holds: on as the key that left it says.
TV-NEXT.
    EVALUATE TRUE
        WHEN TV-HOW-NEXT
            ADD 1 TO TV-TARGET
            MOVE 1 TO TV-DIR
        WHEN TV-HOW-PREV
            SUBTRACT 1 FROM TV-TARGET
            MOVE -1 TO TV-DIR
        WHEN TV-HOW-END
            COMPUTE TV-TARGET = TV-GETS + 1
    END-EVALUATE.

*> ---- the field editor -------------------------------------------------------

*> TV-T(TV-DA .. TV-DB) drawn at the field's cells.
TV-DRAW.
    IF TV-DA > TV-DB OR TV-DA < 1
        EXIT PARAGRAPH
    END-IF
    MOVE TV-T(TV-DA:TV-DB - TV-DA + 1) TO TV-CELLS
    COMPUTE TV-CELL-COUNT = TV-DB - TV-DA + 1
    COMPUTE TV-COL = TV-FCOL + TV-DA - 1
    PERFORM TV-PUT
    MOVE TV-FCOL TO TV-COL.

*> Pads TV-T to TV-N positions: blanks at template positions, literals at theirs.
TV-PAD-TO.
    PERFORM UNTIL TV-TLEN >= TV-N
        ADD 1 TO TV-TLEN
        MOVE TV-TLEN TO TV-P
        PERFORM TV-PIC-AT
        IF TV-PC-TMPL
            MOVE SPACE TO TV-T(TV-TLEN:1)
        ELSE
            MOVE TV-PC TO TV-T(TV-TLEN:1)
        END-IF
    END-PERFORM.

*> TV-STORE-CH into TV-T at TV-Q.
TV-PUT-AT.
    COMPUTE TV-N = TV-Q - 1
    PERFORM TV-PAD-TO
    IF TV-TLEN < TV-Q
        MOVE TV-Q TO TV-TLEN
    END-IF
    MOVE TV-STORE-CH TO TV-T(TV-Q:1).

TV-TRIM.
    PERFORM UNTIL TV-TLEN < 1 OR TV-T(TV-TLEN:1) NOT = SPACE
        SUBTRACT 1 FROM TV-TLEN
    END-PERFORM.

*> The text shortened to TV-N positions.
TV-CUT.
    IF TV-N < 0
        MOVE 0 TO TV-N
    END-IF
    IF TV-TLEN > TV-N
        MOVE SPACES TO TV-T(TV-N + 1:)
        MOVE TV-N TO TV-TLEN
    END-IF.

*> TV-Q: the template position left of TV-CUR, or TV-CUR.
TV-LEFT-OF.
    MOVE TV-CUR TO TV-Q
    PERFORM VARYING TV-P FROM TV-CUR BY -1 UNTIL TV-P <= 1
        MOVE TV-PIC(TV-P - 1:1) TO TV-PC
        IF TV-PC-TMPL AND TV-P - 1 <= TV-PLEN
            COMPUTE TV-Q = TV-P - 1
            EXIT PERFORM
        END-IF
    END-PERFORM.

*> TV-Q: the template position right of TV-CUR up to TV-LPOS, or TV-CUR.
TV-RIGHT-OF.
    MOVE TV-CUR TO TV-Q
    PERFORM VARYING TV-P FROM TV-CUR BY 1 UNTIL TV-P >= TV-LPOS
        MOVE TV-PIC(TV-P + 1:1) TO TV-PC
        IF TV-PC-TMPL
            COMPUTE TV-Q = TV-P + 1
            EXIT PERFORM
        END-IF
    END-PERFORM.

*> TV-J: the first literal among TV-DA .. TV-DB, 0 for none.
TV-LITERAL-BETWEEN.
    MOVE 0 TO TV-J
    PERFORM VARYING TV-P FROM TV-DA BY 1 UNTIL TV-P > TV-DB
        PERFORM TV-PIC-AT
        IF NOT TV-PC-TMPL
            MOVE TV-P TO TV-J
            EXIT PERFORM
        END-IF
    END-PERFORM.

*> Deletes the character under the cursor. Up to a literal the rest moves
*> left and a blank comes in before the literal; without one the text
*> gets shorter.
TV-DELETE.
    MOVE TV-CUR TO TV-P
    PERFORM TV-PIC-AT
    IF TV-CUR > TV-U OR NOT TV-PC-TMPL
        EXIT PARAGRAPH
    END-IF
    MOVE 0 TO TV-J
    IF TV-CUR < TV-LPOS
        COMPUTE TV-DA = TV-CUR + 1
        COMPUTE TV-DB = TV-LPOS - 1
        PERFORM TV-LITERAL-BETWEEN
    END-IF
    IF TV-J > 0
        PERFORM VARYING TV-Q FROM TV-CUR BY 1 UNTIL TV-Q > TV-J - 1 OR TV-Q > TV-TLEN
            IF TV-Q = TV-J - 1
                MOVE SPACE TO TV-T(TV-Q:1)
            ELSE
                MOVE TV-T(TV-Q + 1:1) TO TV-T(TV-Q:1)
            END-IF
        END-PERFORM
        MOVE TV-CUR TO TV-DA
        COMPUTE TV-DB = TV-J - 1
        PERFORM TV-DRAW
        EXIT PARAGRAPH
    END-IF
    MOVE TV-U TO TV-OLD-U
    IF TV-CUR <= TV-TLEN
        MOVE TV-T(TV-CUR + 1:) TO TV-TMP
        MOVE TV-TMP TO TV-T(TV-CUR:)
        SUBTRACT 1 FROM TV-TLEN
    END-IF
    COMPUTE TV-N = TV-U - 1
    PERFORM TV-CUT
    SUBTRACT 1 FROM TV-U
    MOVE TV-CUR TO TV-DA
    COMPUTE TV-DB = FUNCTION MIN(TV-OLD-U, TV-LPOS)
    PERFORM TV-DRAW.

*> Stores TV-STORE-CH at the cursor, over the text or into it.
TV-STORE-CHAR.
    IF TV-OVERWRITE
        MOVE TV-CUR TO TV-Q
        PERFORM TV-PUT-AT
        MOVE TV-LPOS TO TV-N
        PERFORM TV-CUT
        IF TV-CUR = TV-U + 1
            ADD 1 TO TV-U
        ELSE
            IF TV-TLEN > TV-U
                MOVE TV-TLEN TO TV-U
            END-IF
        END-IF
        IF TV-U > TV-LPOS
            MOVE TV-LPOS TO TV-U
        END-IF
        MOVE TV-CUR TO TV-DA TV-DB
        PERFORM TV-DRAW
        IF TV-CUR < TV-LPOS
            PERFORM TV-RIGHT-OF
            MOVE TV-Q TO TV-CUR
        END-IF
        EXIT PARAGRAPH
    END-IF
    *> Insert: up to the next literal (or the end) the text moves right.
    COMPUTE TV-DA = TV-CUR + 1
    COMPUTE TV-DB = TV-LPOS - 1
    PERFORM TV-LITERAL-BETWEEN
    COMPUTE TV-N = TV-CUR - 1
    PERFORM TV-PAD-TO
    MOVE TV-T(TV-CUR:) TO TV-TMP
    MOVE TV-TMP TO TV-T(TV-CUR + 1:)
    MOVE TV-STORE-CH TO TV-T(TV-CUR:1)
    ADD 1 TO TV-TLEN
    IF TV-J > 0 AND TV-TLEN >= TV-J
        MOVE TV-T(TV-J + 1:) TO TV-TMP
        MOVE TV-TMP TO TV-T(TV-J:)
        SUBTRACT 1 FROM TV-TLEN
    END-IF
    MOVE TV-LPOS TO TV-N
    PERFORM TV-CUT
    COMPUTE TV-U = FUNCTION MAX(TV-U, TV-CUR - 1) + 1
    MOVE TV-CUR TO TV-DA
    IF TV-J > 0
        COMPUTE TV-DB = TV-J - 1
    ELSE
        COMPUTE TV-DB = FUNCTION MIN(TV-LPOS, FUNCTION MAX(TV-U, TV-TLEN))
    END-IF
    PERFORM TV-DRAW
    IF TV-CUR < TV-LPOS
        ADD 1 TO TV-CUR
    END-IF.

*> A literal met while placing a typed character: written and passed.
TV-PASS-LITERAL.
    MOVE TV-CUR TO TV-Q
    PERFORM TV-PUT-AT
    MOVE TV-CUR TO TV-DA TV-DB
    PERFORM TV-DRAW
    IF NOT TV-OVERWRITE OR TV-CUR = TV-U + 1
        ADD 1 TO TV-U
    END-IF
    ADD 1 TO TV-CUR.

*> "." on a "#": the whole part goes before the picture's point, the cursor
*> after it.
TV-ALIGN-POINT.
    PERFORM TV-NUMBER-OF
    MOVE TV-NUM TO TV-WHOLE
    MOVE TV-WHOLE TO TV-NUM
    SET TV-EDIT-FORMAT TO TRUE
    PERFORM TV-FORMAT
    PERFORM VARYING TV-P FROM TV-POINT BY 1 UNTIL TV-P >= TV-PLEN
        MOVE TV-PIC(TV-P + 1:1) TO TV-PC
        IF TV-PC-TMPL
            MOVE SPACE TO TV-FMT(TV-P + 1:1)
        END-IF
    END-PERFORM
    MOVE SPACES TO TV-T
    MOVE TV-FMT(1:TV-PLEN) TO TV-T
    MOVE 1 TO TV-DA
    MOVE TV-PLEN TO TV-DB
    PERFORM TV-DRAW
    MOVE SPACES TO TV-T(TV-POINT + 1:)
    MOVE TV-POINT TO TV-TLEN TV-U
    COMPUTE TV-CUR = FUNCTION MIN(TV-POINT + 1, TV-LPOS).

*> Types TV-TYPED; TV-AS-ENTER when it is to end the visit as Enter.
TV-TYPE-KEY.
    SET TV-AS-ENTER TO FALSE
    IF TV-FIRST-KEYS = 1 AND TV-TLEN > 0
        MOVE SPACES TO TV-T
        MOVE TV-MASK(1:TV-LPOS) TO TV-T
        MOVE TV-LPOS TO TV-TLEN
        MOVE 0 TO TV-U
        MOVE TV-FPOS TO TV-CUR
        MOVE 1 TO TV-DA
        MOVE TV-TLEN TO TV-DB
        PERFORM TV-DRAW
    END-IF
    MOVE TV-TYPED TO TV-CH
    PERFORM UNTIL TV-CUR > TV-LPOS
        MOVE TV-CUR TO TV-P
        PERFORM TV-PIC-AT
        EVALUATE TRUE
            WHEN NOT TV-FNUM AND TV-PC-TMPL
                PERFORM TV-ACCEPTED
                IF TV-STORE-CH NOT = LOW-VALUE
                    PERFORM TV-STORE-CHAR
                END-IF
                EXIT PARAGRAPH
            WHEN TV-FNUM AND TV-PC = "#"
                EVALUATE TRUE
                    WHEN TV-CH-DIGIT OR TV-CH = "-"
                        MOVE TV-CH TO TV-STORE-CH
                        PERFORM TV-STORE-CHAR
                    WHEN TV-CH = "."
                        PERFORM TV-PIC-POINT
                        IF TV-POINT = 0
                            SET TV-AS-ENTER TO TRUE
                        ELSE
                            PERFORM TV-ALIGN-POINT
                        END-IF
                END-EVALUATE
                EXIT PARAGRAPH
            WHEN TV-FNUM AND TV-PC = "9"
                IF TV-CH-DIGIT OR TV-CH = SPACE
                    MOVE TV-CH TO TV-STORE-CH
                    PERFORM TV-STORE-CHAR
                END-IF
                EXIT PARAGRAPH
            WHEN TV-FNUM AND (TV-PC = "." OR TV-PC = ",")
                MOVE TV-PC TO TV-STORE-CH
                PERFORM TV-PASS-LITERAL
                IF TV-CH = "." AND TV-PC = "."
                    EXIT PARAGRAPH
                END-IF
            WHEN OTHER
                IF TV-TLEN > TV-LPOS
                    EXIT PARAGRAPH
                END-IF
                MOVE TV-PC TO TV-STORE-CH
                PERFORM TV-PASS-LITERAL
        END-EVALUATE
    END-PERFORM
    IF TV-CUR > TV-LPOS
        MOVE TV-LPOS TO TV-CUR
    END-IF.

*> The cursor where the visit starts, or after Ctrl-U.
TV-START-CURSOR.
    IF TV-CARRY
        COMPUTE TV-CUR = TV-U + 1
    ELSE
        MOVE TV-FPOS TO TV-CUR
    END-IF
    IF TV-CUR > TV-LPOS
        MOVE TV-LPOS TO TV-CUR
    END-IF
    IF TV-CUR < 1
        MOVE 1 TO TV-CUR
    END-IF
    IF TV-CLEAR
        MOVE 0 TO TV-FIRST-KEYS
    ELSE
        MOVE 1 TO TV-FIRST-KEYS
    END-IF.

*> Reads the GET whose turn it is; TV-LEFT when it was left with a value its
*> type and range allow, so that the valid clause decides.
TV-READ.
    SET TV-LEFT TO FALSE
    IF NOT TV-TURN
        EXIT PARAGRAPH
    END-IF
    SET TV-TURN TO FALSE
    PERFORM TV-FIELD-OF
    IF NOT TV-CARRY AND TV-ATEND
        SET TV-CARRY TO TRUE
    END-IF
    MOVE TV-COL TO TV-FCOL
    MOVE 0 TO TV-LPOS
    MOVE 1 TO TV-FPOS
    MOVE SPACES TO TV-MASK
    PERFORM VARYING TV-P FROM 1 BY 1 UNTIL TV-P > TV-PLEN
        MOVE TV-PIC(TV-P:1) TO TV-PC
        IF TV-PC-TMPL
            IF TV-LPOS = 0
                MOVE TV-P TO TV-FPOS
            END-IF
            MOVE TV-P TO TV-LPOS
        ELSE
            MOVE TV-PC TO TV-MASK(TV-P:1)
        END-IF
    END-PERFORM
    *> The starting text.
    MOVE SPACES TO TV-START
    IF NOT TV-FNUM
        MOVE TV-STORED-VALUE(TV-SLOT) TO TV-START
    ELSE
        PERFORM TV-VALUE-NUMBER
        IF TV-NUM-OK AND NOT (TV-BWZ AND TV-NUM = 0)
            SET TV-EDIT-FORMAT TO TRUE
            PERFORM TV-FORMAT
            MOVE TV-FMT(1:TV-PLEN) TO TV-START
        END-IF
    END-IF
    PERFORM VARYING TV-P FROM 1 BY 1 UNTIL TV-P > TV-PLEN
        MOVE TV-PIC(TV-P:1) TO TV-PC
        IF NOT TV-PC-TMPL
            MOVE TV-PC TO TV-START(TV-P:1)
        END-IF
    END-PERFORM
    IF TV-LPOS < 256
        MOVE SPACES TO TV-START(TV-LPOS + 1:)
    END-IF
    MOVE SPACES TO TV-T
    MOVE TV-START TO TV-T
    MOVE TV-LPOS TO TV-TLEN
    PERFORM TV-TRIM
    MOVE TV-TLEN TO TV-U
    PERFORM TV-START-CURSOR
    PERFORM TV-SHOW
    SET TV-HOW-NONE TO TRUE
    PERFORM UNTIL NOT TV-HOW-NONE
        COMPUTE TV-C = TV-FCOL + TV-CUR - 1
        IF TV-ROW >= 0 AND TV-ROW <= 24 AND TV-C >= 0 AND TV-C <= 79
            MOVE TV-ROW TO TV-MOVE-ROW
            MOVE TV-C TO TV-MOVE-COL
            CALL "move" USING BY VALUE TV-MOVE-ROW BY VALUE TV-MOVE-COL
        END-IF
        PERFORM TV-GET-KEY
        IF TV-FIRST-KEYS < 2
            ADD 1 TO TV-FIRST-KEYS
        END-IF
        EVALUATE TRUE
            WHEN TV-KEY-CODE < 0
                *> No keyboard any more (end of input): the READ cannot go on.
                SET TV-LOST TO TRUE
                SET TV-HOW-ESC TO TRUE
            WHEN TV-KEY-CODE = 13 OR 10 OR 9 OR 343 OR 258
                MOVE TV-ATEND-FLAG TO TV-CARRY-FLAG
                SET TV-HOW-NEXT TO TRUE
            WHEN TV-KEY-CODE = 259 OR 353
                MOVE TV-ATEND-FLAG TO TV-CARRY-FLAG
                SET TV-HOW-PREV TO TRUE
            WHEN TV-KEY-CODE = 338 OR 339
                SET TV-HOW-END TO TRUE
            WHEN TV-KEY-CODE = 27
                SET TV-HOW-ESC TO TRUE
            WHEN TV-KEY-CODE = 260
                PERFORM TV-LEFT-OF
                MOVE TV-Q TO TV-CUR
            WHEN TV-KEY-CODE = 261
                IF TV-CUR < TV-LPOS AND (TV-CUR <= TV-U OR TV-TLEN < TV-LPOS - 1)
                    PERFORM TV-RIGHT-OF
                    MOVE TV-Q TO TV-CUR
                END-IF
            WHEN TV-KEY-CODE = 262
                MOVE TV-FPOS TO TV-CUR
                PERFORM TV-TRIM
            WHEN TV-KEY-CODE = 360
                PERFORM TV-TRIM
                COMPUTE TV-CUR = FUNCTION MAX(1, FUNCTION MIN(TV-TLEN + 1, TV-LPOS))
            WHEN TV-KEY-CODE = 330
                IF TV-LPOS > 0
                    PERFORM TV-DELETE
                END-IF
            WHEN TV-KEY-CODE = 331
                IF TV-OVERWRITE
                    SET TV-OVERWRITE TO FALSE
                ELSE
                    SET TV-OVERWRITE TO TRUE
                END-IF
            WHEN TV-KEY-CODE = 263 OR 8 OR 127
                IF TV-LPOS > 0 AND TV-TLEN > 0
                    IF NOT (TV-CUR = TV-LPOS AND TV-TLEN >= TV-LPOS
                            AND TV-T(TV-CUR:1) NOT = SPACE)
                        PERFORM TV-LEFT-OF
                        MOVE TV-Q TO TV-CUR
                    END-IF
                    PERFORM TV-DELETE
                END-IF
            WHEN TV-KEY-CODE = 21
                *> Ctrl-U: the text the visit started with.
                MOVE SPACES TO TV-T
                MOVE TV-START TO TV-T
                MOVE TV-LPOS TO TV-TLEN
                PERFORM TV-TRIM
                MOVE TV-TLEN TO TV-U
                PERFORM TV-START-CURSOR
                MOVE TV-START TO TV-CELLS
                MOVE FUNCTION MAX(TV-LPOS, 1) TO TV-CELL-COUNT
                PERFORM TV-PUT
            WHEN ((TV-KEY-CODE >= 32 AND TV-KEY-CODE <= 126) OR TV-KEY-CODE >= 1000)
                    AND TV-LPOS > 0
                MOVE FUNCTION CHAR(FUNCTION MOD(TV-KEY-CODE, 1000) + 1) TO TV-TYPED
                PERFORM TV-TYPE-KEY
                IF TV-AS-ENTER
                    SET TV-HOW-NEXT TO TRUE
                END-IF
        END-EVALUATE
    END-PERFORM
    PERFORM TV-WRITE-BACK
    PERFORM TV-SHOW
    MOVE TV-STORED-VALUE(TV-SLOT) TO TV-INPUT
    IF TV-HOW-ESC
        COMPUTE TV-TARGET = TV-GETS + 1
    ELSE
        PERFORM TV-CHECK
    END-IF.

*> The text goes back into the value whatever the key.
*> TV-DECS: the digits after the point of TV-PIC, as a number is written.
TV-PIC-DECIMALS.
    PERFORM TV-PIC-POINT
    MOVE 0 TO TV-DECS
    IF TV-POINT > 0
        PERFORM VARYING TV-P FROM TV-POINT BY 1 UNTIL TV-P >= TV-PLEN
            IF TV-PIC(TV-P + 1:1) = "#" OR TV-PIC(TV-P + 1:1) = "9"
                ADD 1 TO TV-DECS
            END-IF
        END-PERFORM
    END-IF.

*> TV-POINT: where the point stands in TV-PIC, 0 where it has none.
TV-PIC-POINT.
    MOVE 0 TO TV-POINT
    PERFORM VARYING TV-P FROM 1 BY 1 UNTIL TV-P > TV-PLEN OR TV-POINT > 0
        IF TV-PIC(TV-P:1) = "."
            MOVE TV-P TO TV-POINT
        END-IF
    END-PERFORM.

*> The next key as TV-KEY-CODE: curses' key code, a character below 128, or
*> 1000 + the code page 437 byte of a character beyond ASCII; one the code
*> page has not is refused with a beep and the next key is read.
TV-GET-KEY.
    SET TV-KEY-FOUND TO FALSE
    PERFORM UNTIL TV-KEY-FOUND
        CALL "get_wch" USING BY REFERENCE TV-WCH RETURNING TV-WRC
        SET TV-KEY-FOUND TO TRUE
        EVALUATE TRUE
            WHEN TV-WRC < 0
                MOVE -1 TO TV-KEY-CODE
            WHEN TV-WRC NOT = 0 OR TV-WCH < 128
                MOVE TV-WCH TO TV-KEY-CODE
            WHEN OTHER
                *> The character in UTF-8, as the glyph tables hold it.
                MOVE SPACES TO TV-WANT-GLYPH
                COMPUTE TV-W64 = TV-WCH / 64
                COMPUTE TV-W4096 = TV-WCH / 4096
                IF TV-WCH > 65535
                    MOVE HIGH-VALUES TO TV-WANT-GLYPH
                ELSE IF TV-WCH < 2048
                    MOVE FUNCTION CHAR(192 + TV-W64 + 1) TO TV-WANT-GLYPH(1:1)
                    MOVE FUNCTION CHAR(128 + FUNCTION MOD(TV-WCH, 64) + 1) TO TV-WANT-GLYPH(2:1)
                ELSE
                    MOVE FUNCTION CHAR(224 + TV-W4096 + 1) TO TV-WANT-GLYPH(1:1)
                    MOVE FUNCTION CHAR(128 + FUNCTION MOD(TV-W64, 64) + 1) TO TV-WANT-GLYPH(2:1)
                    MOVE FUNCTION CHAR(128 + FUNCTION MOD(TV-WCH, 64) + 1) TO TV-WANT-GLYPH(3:1)
                END-IF END-IF
                MOVE -1 TO TV-KEY-CODE
                PERFORM VARYING TV-K FROM 1 BY 1 UNTIL TV-K > 129 OR TV-KEY-CODE > 0
                    IF TV-UTF8(TV-K) = TV-WANT-GLYPH
                        COMPUTE TV-KEY-CODE = 1000 + 126 + TV-K
                    END-IF
                END-PERFORM
                PERFORM VARYING TV-K FROM 1 BY 1 UNTIL TV-K > 31 OR TV-KEY-CODE > 0
                    IF TV-UTF8-LOW(TV-K) = TV-WANT-GLYPH
                        COMPUTE TV-KEY-CODE = 1000 + TV-K
                    END-IF
                END-PERFORM
                IF TV-KEY-CODE < 0
                    CALL "beep"
                    SET TV-KEY-FOUND TO FALSE
                END-IF
        END-EVALUATE
    END-PERFORM.

TV-WRITE-BACK.
    IF TV-FNUM
        PERFORM TV-NUMBER-OF
        PERFORM TV-PIC-DECIMALS
        MOVE TV-NUM TO TV-NUM-EDIT
        MOVE FUNCTION TRIM(TV-NUM-EDIT) TO TV-NUM-CHARS
        MOVE 0 TO TV-IPLEN
        PERFORM UNTIL TV-NUM-CHARS(TV-IPLEN + 1:1) = "."
            ADD 1 TO TV-IPLEN
        END-PERFORM
        MOVE SPACES TO TV-STORED-VALUE(TV-SLOT)
        IF TV-DECS = 0
            MOVE TV-NUM-CHARS(1:TV-IPLEN) TO TV-STORED-VALUE(TV-SLOT)
        ELSE
            MOVE TV-NUM-CHARS(1:TV-IPLEN + 1 + FUNCTION MIN(TV-DECS, 15))
                TO TV-STORED-VALUE(TV-SLOT)
        END-IF
        EXIT PARAGRAPH
    END-IF
    PERFORM TV-TRIM
    *> A value longer than its field that this visit did not change keeps
    *> the part the field cannot show.
    MOVE 255 TO TV-VLEN
    PERFORM UNTIL TV-VLEN < 1 OR TV-STORED-VALUE(TV-SLOT)(TV-VLEN:1) NOT = SPACE
        SUBTRACT 1 FROM TV-VLEN
    END-PERFORM
    IF TV-VLEN > TV-PLEN AND TV-T(1:255) = TV-START(1:255)
        EXIT PARAGRAPH
    END-IF
    MOVE SPACES TO TV-STORED-VALUE(TV-SLOT)
    IF TV-TLEN > 0
        MOVE TV-T(1:FUNCTION MIN(TV-TLEN, TV-PLEN)) TO TV-STORED-VALUE(TV-SLOT)
    END-IF
    COMPUTE TV-Q = TV-TLEN + 1
    PERFORM VARYING TV-P FROM TV-Q BY 1 UNTIL TV-P > TV-PLEN
        MOVE TV-PIC(TV-P:1) TO TV-PC
        IF NOT TV-PC-TMPL
            MOVE TV-PC TO TV-STORED-VALUE(TV-SLOT)(TV-P:1)
        END-IF
    END-PERFORM.

*> The range: numbers for B, I, N and R, texts for the others; a blank end
*> is no limit and an end that is no number fails a number. A date must be
*> empty or a day of the calendar.
TV-CHECK.
    SET TV-OK TO TRUE
    MOVE FUNCTION TRIM(TV-LOW(2:)) TO TV-LO
    MOVE FUNCTION TRIM(TV-HIGH(2:)) TO TV-HI
    IF TV-FNUM
        PERFORM TV-VALUE-NUMBER
        IF NOT TV-NUM-OK
            MOVE 0 TO TV-NUM
        END-IF
        IF TV-LO NOT = SPACES
            MOVE TV-LO TO TV-BOUND
            PERFORM TV-BOUND-NUMBER
            IF NOT TV-NUM-OK OR TV-NUM < TV-LOW-NUM
                SET TV-OK TO FALSE
            END-IF
        END-IF
        IF TV-HI NOT = SPACES AND TV-OK
            MOVE TV-HI TO TV-BOUND
            PERFORM TV-BOUND-NUMBER
            IF NOT TV-NUM-OK OR TV-NUM > TV-LOW-NUM
                SET TV-OK TO FALSE
            END-IF
        END-IF
    ELSE
        IF TV-LO NOT = SPACES AND TV-STORED-VALUE(TV-SLOT) < TV-LO
            SET TV-OK TO FALSE
        END-IF
        IF TV-HI NOT = SPACES AND TV-STORED-VALUE(TV-SLOT) > TV-HI
            SET TV-OK TO FALSE
        END-IF
    END-IF
    IF TV-OK AND TV-TYPE = "D"
        PERFORM TV-DATE-CHECK
    END-IF
    IF TV-OK
        SET TV-LEFT TO TRUE
    ELSE
        PERFORM TV-REFUSE
    END-IF.

*> TV-BOUND as a number into TV-LOW-NUM; TV-NUM keeps the value. TV-NUM-OK.
TV-BOUND-NUMBER.
    MOVE TV-NUM TO TV-HIGH-NUM
    MOVE TV-BOUND TO TV-NUM-TEXT
    MOVE 255 TO TV-NUM-LEN
    PERFORM UNTIL TV-NUM-LEN < 1 OR TV-NUM-TEXT(TV-NUM-LEN:1) NOT = SPACE
        SUBTRACT 1 FROM TV-NUM-LEN
    END-PERFORM
    PERFORM TV-READ-NUMBER
    MOVE TV-NUM TO TV-LOW-NUM
    MOVE TV-HIGH-NUM TO TV-NUM.

*> Month, day, year (19yy with two digits) between the picture's literals.
TV-DATE-CHECK.
    MOVE 0 TO TV-PART(1) TV-PART(2) TV-PART(3)
    MOVE 0 TO TV-PART-DIGITS(1) TV-PART-DIGITS(2) TV-PART-DIGITS(3)
    MOVE 1 TO TV-PARTS
    MOVE "N" TO TV-ANY-DIGIT TV-BLANK
    PERFORM VARYING TV-P FROM 1 BY 1 UNTIL TV-P > TV-PLEN
        MOVE TV-PIC(TV-P:1) TO TV-PC
        MOVE TV-STORED-VALUE(TV-SLOT)(TV-P:1) TO TV-CH
        EVALUATE TRUE
            WHEN NOT TV-PC-TMPL
                IF TV-PART-DIGITS(TV-PARTS) > 0 AND TV-PARTS < 3
                    ADD 1 TO TV-PARTS
                END-IF
            WHEN TV-CH-DIGIT
                COMPUTE TV-PART(TV-PARTS) = TV-PART(TV-PARTS) * 10 + FUNCTION NUMVAL(TV-CH)
                ADD 1 TO TV-PART-DIGITS(TV-PARTS)
                MOVE "Y" TO TV-ANY-DIGIT
            WHEN OTHER
                MOVE "Y" TO TV-BLANK
        END-EVALUATE
    END-PERFORM
    IF TV-ANY-DIGIT = "N"
        EXIT PARAGRAPH
    END-IF
    IF TV-BLANK = "Y" OR TV-PARTS NOT = 3
        SET TV-OK TO FALSE
        EXIT PARAGRAPH
    END-IF
    IF TV-PART-DIGITS(3) <= 2
        ADD 1900 TO TV-PART(3)
    END-IF
    IF TV-PART(1) < 1 OR TV-PART(1) > 12 OR TV-PART(2) < 1
        SET TV-OK TO FALSE
        EXIT PARAGRAPH
    END-IF
    MOVE TV-MONTH-DAYS(TV-PART(1) * 2 - 1:2) TO TV-DAYS
    IF TV-PART(1) = 2 AND NOT (FUNCTION MOD(TV-PART(3), 4) = 0
            AND (FUNCTION MOD(TV-PART(3), 100) NOT = 0 OR FUNCTION MOD(TV-PART(3), 400) = 0))
        MOVE 28 TO TV-DAYS
    END-IF
    IF TV-PART(2) > TV-DAYS
        SET TV-OK TO FALSE
    END-IF.

*> The GET is read again.
TV-REFUSE.
    CALL "beep".

*> The screen from TALVOR.
TV-OBJECTS.
    COPY "screen.cpy".
    CONTINUE.

END PROGRAM TALVOR-SCREEN.
