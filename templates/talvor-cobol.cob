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
*> Every GET and variable SAY has a text value under its name (any name
*> works): FUNCTION TV-VALUE("name") gives it. In a GET's valid clause
*> TV-INPUT is the text just read.
*>
*> The READ: Enter goes on. GnuCOBOL hands Up, Down, Tab, Shift-Tab and Esc
*> to a program only when COB_SCREEN_EXCEPTIONS=Y and COB_SCREEN_ESC=Y are in
*> the environment; then Up and Shift-Tab go back and Esc ends the READ.
*> With no GETs the program waits for one key. It ends with STOP RUN and
*> exit code 0, or 1 when the input ended before the READ was done.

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
01 TV-TYPE PIC X.
01 TV-NAME PIC X(64).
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
01 TV-FIELD-WIDTH PIC S9(4).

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
    IF TV-GETS = 0
        *> Any key. CBL_READ_KBD_CHAR would blank the cell under the cursor,
        *> so curses reads it; the Enter handed to ACCEPT OMITTED then tells
        *> libcob that the screen was read, or it would ask for a key again
        *> at STOP RUN.
        CALL "getch" RETURNING TV-KEY-CODE
        IF TV-KEY-CODE < 0
            SET TV-LOST TO TRUE
        END-IF
        CALL "ungetch" USING BY VALUE 13
        ACCEPT OMITTED
    ELSE
        PERFORM UNTIL TV-TARGET < 1 OR TV-TARGET > TV-GETS
            MOVE 0 TO TV-POS
            PERFORM TV-OBJECTS
        END-PERFORM
    END-IF
    IF TV-LOST
        MOVE 1 TO RETURN-CODE
    ELSE
        MOVE 0 TO RETURN-CODE
    END-IF
    STOP RUN.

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
            WHEN TV-CODE < 32
                MOVE SPACE TO TV-GLYPH
                MOVE 1 TO TV-GLYPH-LEN
            WHEN OTHER
                MOVE TV-CELLS(TV-I:1) TO TV-GLYPH
                MOVE 1 TO TV-GLYPH-LEN
        END-EVALUATE
        MOVE TV-GLYPH(1:TV-GLYPH-LEN) TO TV-OUT(TV-OUT-LEN + 1:TV-GLYPH-LEN)
        ADD TV-GLYPH-LEN TO TV-OUT-LEN
    END-PERFORM
    COMPUTE TV-LINE = TV-ROW + 1
    COMPUTE TV-COLUMN = TV-AT + 1
    IF TV-BRIGHT
        DISPLAY TV-OUT(1:TV-OUT-LEN) AT LINE TV-LINE COL TV-COLUMN
            WITH HIGHLIGHT FOREGROUND-COLOR TV-FORE BACKGROUND-COLOR TV-BACK
    ELSE
        DISPLAY TV-OUT(1:TV-OUT-LEN) AT LINE TV-LINE COL TV-COLUMN
            WITH FOREGROUND-COLOR TV-FORE BACKGROUND-COLOR TV-BACK
    END-IF.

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
            UNTIL TV-SLOT > TV-NAMES-USED OR TV-STORED-NAME(TV-SLOT) = TV-NAME
        CONTINUE
    END-PERFORM
    IF TV-SLOT > TV-NAMES-USED
        IF TV-NAMES-USED < 200
            ADD 1 TO TV-NAMES-USED
        END-IF
        MOVE TV-NAMES-USED TO TV-SLOT
        MOVE TV-NAME TO TV-STORED-NAME(TV-SLOT)
        MOVE SPACES TO TV-STORED-VALUE(TV-SLOT)
    END-IF.

*> A variable SAY, and a GET while the screen is drawn: the value.
TV-FIELD.
    PERFORM TV-COLOURS
    MOVE TV-STORED-VALUE(TV-SLOT) TO TV-CELLS
    COMPUTE TV-CELL-COUNT = FUNCTION MIN(TV-WIDTH, 255)
    PERFORM TV-PUT.

TV-SAY.
    IF TV-READING
        EXIT PARAGRAPH
    END-IF
    PERFORM TV-FIND
    PERFORM TV-FIELD.

*> Counts the GET; draws it, or sets TV-TURN when it is to be read now.
TV-GET.
    ADD 1 TO TV-POS
    SET TV-TURN TO FALSE
    SET TV-LEFT TO FALSE
    PERFORM TV-FIND
    IF TV-DRAWING
        PERFORM TV-FIELD
    ELSE
        IF TV-POS = TV-TARGET
            SET TV-TURN TO TRUE
        END-IF
    END-IF.

TV-STEP.
    ADD TV-DIR TO TV-TARGET
    IF TV-TARGET < 1
        MOVE 1 TO TV-TARGET
        MOVE 1 TO TV-DIR
    END-IF.

*> Its prefield is false: on to the next GET the way the READ goes.
TV-PASS.
    SET TV-TURN TO FALSE
    PERFORM TV-STEP.

*> Its valid clause holds.
TV-NEXT.
    MOVE 1 TO TV-DIR
    PERFORM TV-STEP.

*> Reads the GET whose turn it is; TV-LEFT when it was left forwards with a
*> value its type and range allow, so that the valid clause decides.
TV-READ.
    SET TV-LEFT TO FALSE
    IF NOT TV-TURN
        EXIT PARAGRAPH
    END-IF
    SET TV-TURN TO FALSE
    IF TV-ROW < 0 OR TV-ROW > 24 OR TV-COL < 0 OR TV-COL > 79
        PERFORM TV-NEXT
        EXIT PARAGRAPH
    END-IF
    COMPUTE TV-FIELD-WIDTH = FUNCTION MAX(1, FUNCTION MIN(TV-WIDTH, 80 - TV-COL))
    COMPUTE TV-LINE = TV-ROW + 1
    COMPUTE TV-COLUMN = TV-COL + 1
    PERFORM TV-COLOURS
    MOVE 0 TO TV-COUNT
    INSPECT TV-PICTURE TALLYING TV-COUNT FOR ALL "!"
    IF TV-COUNT > 0 OR TV-TYPE = "L"
        SET TV-UPPER TO TRUE
    ELSE
        SET TV-UPPER TO FALSE
    END-IF
    MOVE TV-STORED-VALUE(TV-SLOT) TO TV-INPUT
    EVALUATE TRUE
        WHEN TV-UPPER AND TV-BRIGHT
            ACCEPT TV-INPUT(1:TV-FIELD-WIDTH) AT LINE TV-LINE COL TV-COLUMN
                WITH UPDATE UPPER HIGHLIGHT
                FOREGROUND-COLOR TV-FORE BACKGROUND-COLOR TV-BACK
        WHEN TV-UPPER
            ACCEPT TV-INPUT(1:TV-FIELD-WIDTH) AT LINE TV-LINE COL TV-COLUMN
                WITH UPDATE UPPER
                FOREGROUND-COLOR TV-FORE BACKGROUND-COLOR TV-BACK
        WHEN TV-BRIGHT
            ACCEPT TV-INPUT(1:TV-FIELD-WIDTH) AT LINE TV-LINE COL TV-COLUMN
                WITH UPDATE HIGHLIGHT
                FOREGROUND-COLOR TV-FORE BACKGROUND-COLOR TV-BACK
        WHEN OTHER
            ACCEPT TV-INPUT(1:TV-FIELD-WIDTH) AT LINE TV-LINE COL TV-COLUMN
                WITH UPDATE
                FOREGROUND-COLOR TV-FORE BACKGROUND-COLOR TV-BACK
    END-EVALUATE
    MOVE TV-INPUT TO TV-STORED-VALUE(TV-SLOT)
    EVALUATE TV-KEY
        WHEN 2005
            COMPUTE TV-TARGET = TV-GETS + 1
        WHEN 2003
        WHEN 2008
            MOVE -1 TO TV-DIR
            PERFORM TV-STEP
        WHEN 0
        WHEN 2004
        WHEN 2007
            PERFORM TV-CHECK
        WHEN OTHER
            *> 8000 and up: no keyboard any more (end of input), and the
            *> READ cannot go on. Function keys read the GET again.
            IF TV-KEY >= 8000
                SET TV-LOST TO TRUE
                COMPUTE TV-TARGET = TV-GETS + 1
            END-IF
    END-EVALUATE.

*> Numbers for B, I, N and R, one of T F Y N for L, and the range: numbers
*> for those four types when both ends are numbers, else text. A blank end
*> of the range is no limit.
TV-CHECK.
    SET TV-OK TO TRUE
    SET TV-NUMERIC TO FALSE
    IF TV-TYPE = "B" OR "I" OR "N" OR "R"
        SET TV-NUMERIC TO TRUE
        IF TV-INPUT NOT = SPACES
            IF FUNCTION TEST-NUMVAL(TV-INPUT) NOT = 0
                SET TV-OK TO FALSE
            END-IF
        END-IF
    END-IF
    IF TV-TYPE = "L" AND TV-INPUT NOT = SPACES
        IF TV-INPUT(1:1) NOT = "T" AND "F" AND "Y" AND "N"
            SET TV-OK TO FALSE
        END-IF
    END-IF
    IF TV-NUMERIC
        IF (TV-LOW NOT = SPACES AND FUNCTION TEST-NUMVAL(TV-LOW) NOT = 0)
                OR (TV-HIGH NOT = SPACES AND FUNCTION TEST-NUMVAL(TV-HIGH) NOT = 0)
            SET TV-NUMERIC TO FALSE
        END-IF
    END-IF
    IF TV-OK AND TV-NUMERIC
        IF TV-LOW NOT = SPACES
            IF FUNCTION NUMVAL(TV-INPUT) < FUNCTION NUMVAL(TV-LOW)
                SET TV-OK TO FALSE
            END-IF
        END-IF
        IF TV-HIGH NOT = SPACES
            IF FUNCTION NUMVAL(TV-INPUT) > FUNCTION NUMVAL(TV-HIGH)
                SET TV-OK TO FALSE
            END-IF
        END-IF
    END-IF
    IF TV-OK AND NOT TV-NUMERIC
        IF TV-LOW NOT = SPACES
            IF FUNCTION TRIM(TV-INPUT) < FUNCTION TRIM(TV-LOW)
                SET TV-OK TO FALSE
            END-IF
        END-IF
        IF TV-HIGH NOT = SPACES
            IF FUNCTION TRIM(TV-INPUT) > FUNCTION TRIM(TV-HIGH)
                SET TV-OK TO FALSE
            END-IF
        END-IF
    END-IF
    IF TV-OK
        SET TV-LEFT TO TRUE
    ELSE
        PERFORM TV-REFUSE
    END-IF.

*> The GET is read again.
TV-REFUSE.
    CALL "CBL_BELL_SOUND".

*> The screen from TALVOR.
TV-OBJECTS.
    COPY "screen.cpy".
    CONTINUE.

END PROGRAM TALVOR-SCREEN.
