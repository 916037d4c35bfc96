{ Driver for the screens that templates/pascal-crt.tem writes.

  A Pascal program must end with "end.", and a TALVOR template has no line
  after the last object, so the template cannot write a whole program. It
  writes the screen as a list of statements instead, and this program
  includes that list twice: once to draw the screen, then again and again to
  read the GETs (each pass reads the one GET whose turn it is, which lets
  Up go back to the GET before).

  Build:  save the converted screen as screen.inc beside a copy of this file
          fpc talvor-crt.pas            (Free Pascal 3, unit Crt)

  Crt keeps the terminal in its raw mode; the keys are read and decoded
  here (TvReadKey), UTF-8 characters included. The screen is
  drawn with ANSI sequences on a file of its own (TvOut): Crt counts bytes,
  not characters, so a UTF-8 box glyph written through it would put its
  idea of the cursor out of step with the terminal.

  Rows and columns count from 0 in the statements, as TALVOR writes them
  with the home and start positions at their defaults; cells off the 80 x 25
  screen are not drawn. Colours are the 16 console colours; backgrounds are
  taken mod 8. Literal texts are code page 437 and are written in their
  Unicode glyphs (the terminal must use UTF-8).

  Every GET and variable SAY has a text value under the design's name:
  TvValue('name') reads it, TvSetValue('name', 'text') sets it (say, before
  the first pass). In a GET's prefield (WHEN) and valid clauses, Value is
  the text of the GET just read. GETs are edited as TALVOR's own field
  editor edits them (see "How the programs read GETs" in README.md). After
  the READ the program writes "name=value" for every GET, in reading order. }
program TalvorScreen;

{$mode objfpc}{$H+}

uses
  Crt, SysUtils, BaseUnix, termio;

const
  TvMaxValues = 200;
  TvTemplate = ['!', '#', '9', 'A', 'L', 'X', 'Y'];
  { How a field was left. }
  TvNext = 0;
  TvPrev = 1;
  TvEnd = 2;
  TvEsc = 3;
  TvCp437High: array[127..255] of Word = (
    $2302, $00C7, $00FC, $00E9, $00E2, $00E4, $00E0, $00E5, $00E7, $00EA, $00EB,
    $00E8, $00EF, $00EE, $00EC, $00C4, $00C5, $00C9, $00E6, $00C6, $00F4, $00F6,
    $00F2, $00FB, $00F9, $00FF, $00D6, $00DC, $00A2, $00A3, $00A5, $20A7, $0192,
    $00E1, $00ED, $00F3, $00FA, $00F1, $00D1, $00AA, $00BA, $00BF, $2310, $00AC,
    $00BD, $00BC, $00A1, $00AB, $00BB, $2591, $2592, $2593, $2502, $2524, $2561,
    $2562, $2556, $2555, $2563, $2551, $2557, $255D, $255C, $255B, $2510, $2514,
    $2534, $252C, $251C, $2500, $253C, $255E, $255F, $255A, $2554, $2569, $2566,
    $2560, $2550, $256C, $2567, $2568, $2564, $2565, $2559, $2558, $2552, $2553,
    $256B, $256A, $2518, $250C, $2588, $2584, $258C, $2590, $2580, $03B1, $00DF,
    $0393, $03C0, $03A3, $03C3, $00B5, $03C4, $03A6, $0398, $03A9, $03B4, $221E,
    $03C6, $03B5, $2229, $2261, $00B1, $2265, $2264, $2320, $2321, $00F7, $2248,
    $00B0, $2219, $00B7, $221A, $207F, $00B2, $25A0, $00A0);
  TvCp437Low: array[0..31] of Word = (
    $0020, $263A, $263B, $2665, $2666, $2663, $2660, $2022, $25D8, $25CB, $25D9,
    $2642, $2640, $266A, $266B, $263C, $25BA, $25C4, $2195, $203C, $00B6, $00A7,
    $25AC, $21A8, $2191, $2193, $2192, $2190, $221F, $2194, $25B2, $25BC);
  { Top-left, top-right, horizontal, vertical, bottom-left, bottom-right. }
  TvFrames: array[Boolean, 0..5] of Word = (
    ($250C, $2510, $2500, $2502, $2514, $2518),
    ($2554, $2557, $2550, $2551, $255A, $255D));

type
  TvModes = (TvDrawing, TvReading);

var
  TvOut: Text;
  TvMode: TvModes;
  TvPos, TvTarget, TvCount, TvDir, TvLeft: Integer;
  TvNames, TvValues: array[1..TvMaxValues] of string;
  TvGetNames: array[1..TvMaxValues] of string;
  { What a numeric GET holds where the READ never came: a number all the same. }
  TvGetZeros: array[1..TvMaxValues] of string;
  TvNameCount: Integer = 0;
  Value: string = '';
  TvOverwrite: Boolean = True;
  TvCarry: Boolean = False;
  TvFs: TFormatSettings;

function TvIndex(const Name: string): Integer;
var
  I: Integer;
begin
  for I := 1 to TvNameCount do
    if TvNames[I] = Name then
      Exit(I);
  if TvNameCount = TvMaxValues then
    Exit(TvMaxValues);
  Inc(TvNameCount);
  TvNames[TvNameCount] := Name;
  TvValues[TvNameCount] := '';
  Result := TvNameCount;
end;

function TvValue(const Name: string): string;
begin
  Result := TvValues[TvIndex(Name)];
end;

procedure TvSetValue(const Name, Text: string);
begin
  TvValues[TvIndex(Name)] := Text;
end;

function TvUtf8(Code: Word): string;
begin
  if Code < $80 then
    Result := Chr(Code)
  else if Code < $800 then
    Result := Chr($C0 or (Code shr 6)) + Chr($80 or (Code and $3F))
  else
    Result := Chr($E0 or (Code shr 12)) + Chr($80 or ((Code shr 6) and $3F)) +
      Chr($80 or (Code and $3F));
end;

{ Blanks off the end; SysUtils' TrimRight would take the glyphs 1..31 too. }
function TvTrimRight(const S: string): string;
var
  N: Integer;
begin
  N := Length(S);
  while (N > 0) and (S[N] = ' ') do
    Dec(N);
  Result := Copy(S, 1, N);
end;

function TvTrim(const S: string): string;
var
  I: Integer;
begin
  I := 1;
  while (I <= Length(S)) and (S[I] = ' ') do
    Inc(I);
  Result := TvTrimRight(Copy(S, I, Length(S)));
end;

function TvCode(Ch: Char): Word;
begin
  if Ord(Ch) >= 127 then
    Result := TvCp437High[Ord(Ch)]
  else if Ord(Ch) < 32 then
    Result := TvCp437Low[Ord(Ch)]
  else
    Result := Ord(Ch);
end;

function TvGlyph(Ch: Char): string;
begin
  Result := TvUtf8(TvCode(Ch));
end;

{ A code page 437 text as UTF-8, as the program prints it. }
function TvUtf8Text(const S: string): string;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(S) do
    Result := Result + TvGlyph(S[I]);
end;

{ ---- the keyboard ---------------------------------------------------------- }

{ The keys are read from the terminal here, not through Crt, whose ReadKey
  hands back the bytes of a sequence it does not know (Shift-Tab's) in the
  wrong order. A key is its character (0..127), TvKeyBase + the scan code of
  a cursor or editing key, or TvTypedBase + the code page 437 byte of a
  character beyond ASCII; TvKeyGone when the terminal has gone. }
const
  TvKeyBase = 256;
  TvTypedBase = 512;
  TvKeyGone = -1;
  TvKeyNone = -2;

var
  { A byte read after Esc that began no sequence: the next key's. }
  TvPending: Integer = -1;

{ One byte from the terminal, waiting at most Ms milliseconds (-1: for ever). }
function TvReadByte(Ms: Integer): Integer;
var
  Fds: TFDSet;
  B: Byte;
begin
  if TvPending >= 0 then
  begin
    Result := TvPending;
    TvPending := -1;
    Exit;
  end;
  if Ms >= 0 then
  begin
    fpFD_ZERO(Fds);
    fpFD_SET(0, Fds);
    if fpSelect(1, @Fds, nil, nil, Ms) <= 0 then
      Exit(TvKeyNone);
  end;
  if fpRead(0, B, 1) <> 1 then
    Exit(TvKeyGone);
  Result := B;
end;

function TvReadKey: Integer;
var
  B, N, I: Integer;
  Code: LongWord;
  Seq: string;
begin
  repeat
    B := TvReadByte(-1);
    if B = TvKeyGone then
      Exit(TvKeyGone);
    if B = 27 then
    begin
      { Esc alone, or the start of a key's sequence. }
      B := TvReadByte(25);
      if B = TvKeyGone then
        Exit(TvKeyGone);
      if (B <> Ord('[')) and (B <> Ord('O')) then
      begin
        if B >= 0 then
          TvPending := B;
        Exit(27);
      end;
      Seq := '';
      repeat
        B := TvReadByte(25);
        if B < 0 then
          Break;
        Seq := Seq + Chr(B);
      until Chr(B) in ['A'..'Z', 'a'..'z', '~'];
      if (Seq = 'A') then Exit(TvKeyBase + 72);
      if (Seq = 'B') then Exit(TvKeyBase + 80);
      if (Seq = 'C') then Exit(TvKeyBase + 77);
      if (Seq = 'D') then Exit(TvKeyBase + 75);
      if (Seq = 'H') or (Seq = '1~') or (Seq = '7~') then Exit(TvKeyBase + 71);
      if (Seq = 'F') or (Seq = '4~') or (Seq = '8~') then Exit(TvKeyBase + 79);
      if (Seq = '5~') then Exit(TvKeyBase + 73);
      if (Seq = '6~') then Exit(TvKeyBase + 81);
      if (Seq = '2~') then Exit(TvKeyBase + 82);
      if (Seq = '3~') then Exit(TvKeyBase + 83);
      if (Seq = 'Z') then Exit(TvKeyBase + 15);
      Continue;  { a key the READ has no use for, read whole }
    end;
    if B < $80 then
      Exit(B);
    { UTF-8: the code page 437 byte of the character, if it has one. }
    if B >= $F0 then
    begin
      N := 3;
      Code := B and $07;
    end
    else if B >= $E0 then
    begin
      N := 2;
      Code := B and $0F;
    end
    else if B >= $C0 then
    begin
      N := 1;
      Code := B and $1F;
    end
    else
      Continue;
    for I := 1 to N do
    begin
      B := TvReadByte(25);
      if B < 0 then
        Break;
      Code := (Code shl 6) or LongWord(B and $3F);
    end;
    for I := 1 to 255 do
      if ((I < 32) or (I >= 127)) and (TvCode(Chr(I)) = Code) then
        Exit(TvTypedBase + I);
    Write(TvOut, #7);  { code page 437 has no such character }
    Flush(TvOut);
  until False;
end;

{ Console colours come in CGA order; ANSI numbers red and blue the other way. }
function TvAnsi(Colour: Integer): Integer;
begin
  Result := ((Colour and 1) shl 2) or (Colour and 2) or ((Colour and 4) shr 2);
end;

procedure TvColour(Fg, Bg: Integer);
begin
  Fg := ((Fg mod 16) + 16) mod 16;
  Bg := ((Bg mod 8) + 8) mod 8;
  if Fg >= 8 then
    Write(TvOut, #27'[0;', 90 + TvAnsi(Fg), ';', 40 + TvAnsi(Bg), 'm')
  else
    Write(TvOut, #27'[0;', 30 + TvAnsi(Fg), ';', 40 + TvAnsi(Bg), 'm');
end;

procedure TvGoto(R, C: Integer);
begin
  Write(TvOut, #27'[', R + 1, ';', C + 1, 'H');
end;

procedure TvPut(R, C: Integer; const Glyph: string);
begin
  if (R < 0) or (C < 0) or (R >= 25) or (C >= 80) then
    Exit;
  TvGoto(R, C);
  Write(TvOut, Glyph);
end;

procedure TvTextAt(R, C: Integer; const S: string; Width: Integer);
var
  I: Integer;
begin
  if Width < 0 then
    Width := Length(S);
  for I := 1 to Width do
    if I <= Length(S) then
      TvPut(R, C + I - 1, TvGlyph(S[I]))
    else
      TvPut(R, C + I - 1, ' ');
end;

procedure TvScreen(Fg, Bg: Integer);
var
  R: Integer;
begin
  if TvMode <> TvDrawing then
    Exit;
  TvColour(Fg, Bg);
  for R := 0 to 24 do
  begin
    TvGoto(R, 0);
    Write(TvOut, Space(80));
  end;
end;

{ As the designer draws: a box of one row is a line, of one column too. }
procedure TvBox(R1, C1, R2, C2, Fg, Bg, Double: Integer);
var
  R, C: Integer;
  G: array[0..5] of string;
begin
  if TvMode <> TvDrawing then
    Exit;
  for R := 0 to 5 do
    G[R] := TvUtf8(TvFrames[Double <> 0, R]);
  TvColour(Fg, Bg);
  for C := C1 to C2 do
  begin
    TvPut(R1, C, G[2]);
    TvPut(R2, C, G[2]);
  end;
  for R := R1 + 1 to R2 - 1 do
  begin
    TvPut(R, C1, G[3]);
    TvPut(R, C2, G[3]);
  end;
  if (R1 < R2) and (C1 < C2) then
  begin
    TvPut(R1, C1, G[0]);
    TvPut(R1, C2, G[1]);
    TvPut(R2, C1, G[4]);
    TvPut(R2, C2, G[5]);
  end
  else if C1 = C2 then
  begin
    TvPut(R1, C1, G[3]);
    TvPut(R2, C1, G[3]);
  end;
end;

procedure TvText(R, C, Fg, Bg: Integer; const S: string);
begin
  if TvMode <> TvDrawing then
    Exit;
  TvColour(Fg, Bg);
  TvTextAt(R, C, S, -1);
end;

{ The picture a field is edited and shown with, and its functions. }
type
  TvField = record
    Pic: string;
    Numeric, AtEnd, Clear, BlankZero: Boolean;
    Width: Integer;
  end;

function TvFieldOf(DataType: Char; Width, Decimals: Integer; const Picture: string): TvField;
var
  P: string;
begin
  P := Picture;
  if Width < 0 then
    Width := 0;
  if Width > 255 then
    Width := 255;
  Result.Width := Width;
  Result.Numeric := DataType in ['B', 'I', 'N', 'R'];
  Result.AtEnd := False;
  Result.Clear := True;
  Result.BlankZero := False;
  if Result.Numeric then
  begin
    if Copy(P, 1, 2) = '@Z' then
    begin
      Result.BlankZero := True;
      Delete(P, 1, 2);
    end;
    if P = '' then
    begin
      P := StringOfChar('#', Width);
      if (Decimals > 0) and (Width - Decimals >= 1) then
        P[Width - Decimals] := '.';
    end
    else if Width > 0 then
      P := Copy(P, 1, Width);  { the field keeps to the cells the design gives it }
    Result.Pic := P;
    Exit;
  end;
  if Copy(P, 1, 2) = '@!' then
    P := StringOfChar('!', Width)
  else if Copy(P, 1, 2) = '@A' then
    P := StringOfChar('A', Width)
  else if (Copy(P, 1, 2) = '@E') or (Copy(P, 1, 2) = '@K') then
  begin
    { @K: cleared by a first character, as every field is. }
    Result.AtEnd := P[2] = 'E';
    Delete(P, 1, 3);
  end;
  P := Copy(P, 1, Width);
  if P = '' then
  begin
    if (DataType = 'D') and (Width = 8) then
      P := '99/99/99'
    else if DataType = 'L' then
      P := 'L'
    else
      P := StringOfChar('X', Width);
  end;
  Result.Pic := P;
end;

function TvUpper(Ch: Char): Char;
begin
  if Ch in ['a'..'z'] then
    Result := Chr(Ord(Ch) - 32)
  else
    Result := Ch;
end;

{ What a template position shows of a value's character. }
function TvShown(T, Ch: Char): Char;
begin
  Result := Ch;
  case T of
    '!': Result := TvUpper(Ch);
    '#': if not (Ch in ['0'..'9', ' ', '-', '.']) then Result := ' ';
    '9': if not (Ch in ['0'..'9', ' ']) then Result := ' ';
    'A': if not (Ch in ['A'..'Z', 'a'..'z', ' ', '-', '.']) then Result := ' ';
    'L': if TvUpper(Ch) in ['T', 'F'] then Result := TvUpper(Ch) else Result := ' ';
    'Y': if TvUpper(Ch) in ['Y', 'N'] then Result := TvUpper(Ch) else Result := ' ';
  end;
end;

{ What typing Ch stores on a template position of a text field; #0: refused. }
function TvAccepted(T, Ch: Char): Char;
begin
  Result := #0;
  case T of
    '!': Result := TvUpper(Ch);
    'X': Result := Ch;
    '#': if Ch in ['0'..'9', '+', '-', '.'] then Result := Ch;
    '9': if Ch in ['0'..'9', ' '] then Result := Ch;
    'A': if Ch in ['A'..'Z', 'a'..'z', ' ', ',', '-', '.'] then Result := Ch;
    'L': if TvUpper(Ch) in ['T', 'F'] then Result := TvUpper(Ch);
    'Y': if TvUpper(Ch) in ['Y', 'N'] then Result := TvUpper(Ch);
  end;
end;

{ A sign, digits and at most one point, with a digit somewhere. }
function TvReadNumber(const S: string; out V: Double): Boolean;
var
  I, Digits, Points: Integer;
begin
  Result := False;
  V := 0;
  I := 1;
  if (S <> '') and (S[1] in ['-', '+']) then
    I := 2;
  Digits := 0;
  Points := 0;
  for I := I to Length(S) do
    if S[I] in ['0'..'9'] then
      Inc(Digits)
    else if (S[I] = '.') and (Points = 0) then
      Inc(Points)
    else
      Exit;
  if Digits = 0 then
    Exit;
  if S[1] = '+' then
    V := StrToFloat(Copy(S, 2, Length(S)), TvFs)
  else
    V := StrToFloat(S, TvFs);
  Result := True;
end;

{ The value through a numeric picture; the edit format lets a 9 show the sign. }
function TvFormatNumber(V: Double; const Pic: string; Edit: Boolean): string;
var
  Text, IP, FP: string;
  Point, I, K, N: Integer;
  Ch: Char;
begin
  if V = 0 then
    V := 0;
  Text := Format('%.15f', [V], TvFs);
  Point := Pos('.', Text);
  IP := Copy(Text, 1, Point - 1);
  FP := Copy(Text, Point + 1, Length(Text));
  Result := Pic;
  Point := Pos('.', Pic);
  if Point > 0 then
    N := Point - 1
  else
    N := Length(Pic);
  K := 0;
  for I := N downto 1 do
  begin
    if not (Pic[I] in ['#', '9']) then
      Continue;
    if K < Length(IP) then
    begin
      Ch := IP[Length(IP) - K];
      Inc(K);
      if (Pic[I] = '9') and ((Ch in ['+', '.']) or ((Ch = '-') and not Edit)) then
        Ch := ' ';
      Result[I] := Ch;
    end
    else
      Result[I] := ' ';
  end;
  if Point > 0 then
  begin
    K := 1;
    for I := Point + 1 to Length(Pic) do
      if Pic[I] in ['#', '9'] then
      begin
        if K <= Length(FP) then
          Result[I] := FP[K]
        else
          Result[I] := ' ';
        Inc(K);
      end;
  end;
end;

{ The number an edit text holds under its picture; 0 when it holds none. }
function TvNumberOf(const T, Pic: string): Double;
var
  Num: string;
  I: Integer;
begin
  Num := '';
  for I := 1 to Length(T) do
  begin
    if I > Length(Pic) then
      Break;
    if (Pic[I] = '#') and (T[I] in ['0'..'9', '-', '.']) then
      Num := Num + T[I]
    else if (Pic[I] = '9') and (T[I] in ['0'..'9']) then
      Num := Num + T[I]
    else if Pic[I] = '.' then
      Num := Num + '.';
  end;
  while (Num <> '') and (Num[Length(Num)] = '.') do
    Delete(Num, Length(Num), 1);
  if not TvReadNumber(Num, Result) then
    Result := 0;
end;

function TvDecimals(const Pic: string): Integer;
var
  I: Integer;
begin
  Result := 0;
  if Pos('.', Pic) > 0 then
    for I := Pos('.', Pic) + 1 to Length(Pic) do
      if Pic[I] in ['#', '9'] then
        Inc(Result);
end;

{ A field with its value; the design gives it its display length. }
procedure TvShow(R, C, Fg, Bg: Integer; const F: TvField; const Text: string);
var
  Shown: string;
  I: Integer;
  V: Double;
begin
  TvColour(Fg, Bg);
  if F.Numeric then
  begin
    if (Text = '') or not TvReadNumber(TvTrim(Text), V) or (F.BlankZero and (V = 0)) then
      Shown := StringOfChar(' ', Length(F.Pic))
    else
      Shown := TvFormatNumber(V, F.Pic, False);
  end
  else
  begin
    Shown := F.Pic;
    for I := 1 to Length(F.Pic) do
      if F.Pic[I] in TvTemplate then
        if I <= Length(Text) then
          Shown[I] := TvShown(F.Pic[I], Text[I])
        else
          Shown[I] := ' ';
  end;
  TvTextAt(R, C, '', F.Width);
  TvTextAt(R, C, Shown, -1);
end;

procedure TvSay(const Name: string; R, C, Fg, Bg, Width, Decimals: Integer;
  DataType: Char; const Picture: string);
begin
  if TvMode <> TvDrawing then
    Exit;
  TvShow(R, C, Fg, Bg, TvFieldOf(DataType, Width, Decimals, Picture), TvValue(Name));
end;

{ ---- the field editor ---------------------------------------------------- }

{ One visit of a field. Positions P are picture positions from 1; the edit
  text T holds one character per position, blanks past its end. }
type
  TvVisit = record
    Pic, Mask, T: string;
    Numeric: Boolean;
    F, L, U, C, Row, Col: Integer;
  end;

function TvPicAt(const V: TvVisit; P: Integer): Char;
begin
  if (P >= 1) and (P <= Length(V.Pic)) then
    Result := V.Pic[P]
  else
    Result := ' ';
end;

function TvTmpl(const V: TvVisit; P: Integer): Boolean;
begin
  Result := TvPicAt(V, P) in TvTemplate;
end;

function TvTextAtPos(const V: TvVisit; P: Integer): Char;
begin
  if (P >= 1) and (P <= Length(V.T)) then
    Result := V.T[P]
  else
    Result := ' ';
end;

procedure TvDraw(const V: TvVisit; A, B: Integer);
var
  P: Integer;
begin
  for P := A to B do
    TvPut(V.Row, V.Col + P - 1, TvGlyph(TvTextAtPos(V, P)));
end;

procedure TvPadTo(var V: TvVisit; N: Integer);
begin
  while Length(V.T) < N do
    if TvTmpl(V, Length(V.T) + 1) then
      V.T := V.T + ' '
    else
      V.T := V.T + TvPicAt(V, Length(V.T) + 1);
end;

procedure TvPutAt(var V: TvVisit; P: Integer; Ch: Char);
begin
  TvPadTo(V, P - 1);
  if Length(V.T) < P then
    V.T := V.T + Ch
  else
    V.T[P] := Ch;
end;

function TvLeftOf(const V: TvVisit; C: Integer): Integer;
var
  P: Integer;
begin
  for P := C - 1 downto 1 do
    if TvTmpl(V, P) then
      Exit(P);
  Result := C;
end;

function TvRightOf(const V: TvVisit; C: Integer): Integer;
var
  P: Integer;
begin
  for P := C + 1 to V.L do
    if TvTmpl(V, P) then
      Exit(P);
  Result := C;
end;

function TvLiteralBetween(const V: TvVisit; A, B: Integer): Integer;
var
  P: Integer;
begin
  for P := A to B do
    if not TvTmpl(V, P) then
      Exit(P);
  Result := 0;
end;

procedure TvDel(var V: TvVisit);
var
  J, P, OldU: Integer;
begin
  if (V.C > V.U) or not TvTmpl(V, V.C) then
    Exit;
  J := 0;
  if V.C < V.L then
    J := TvLiteralBetween(V, V.C + 1, V.L - 1);
  if J > 0 then
  begin
    for P := V.C to J - 1 do
      if P <= Length(V.T) then
        if P = J - 1 then
          V.T[P] := ' '
        else
          V.T[P] := TvTextAtPos(V, P + 1);
    TvDraw(V, V.C, J - 1);
    Exit;
  end;
  OldU := V.U;
  if V.C <= Length(V.T) then
    Delete(V.T, V.C, 1);
  if Length(V.T) > V.U - 1 then
    SetLength(V.T, V.U - 1);
  Dec(V.U);
  if OldU < V.L then
    TvDraw(V, V.C, OldU)
  else
    TvDraw(V, V.C, V.L);
end;

procedure TvStore(var V: TvVisit; Ch: Char);
var
  J, UpTo: Integer;
begin
  if TvOverwrite then
  begin
    TvPutAt(V, V.C, Ch);
    if Length(V.T) > V.L then
      SetLength(V.T, V.L);
    if V.C = V.U + 1 then
      Inc(V.U)
    else if Length(V.T) > V.U then
      V.U := Length(V.T);
    if V.U > V.L then
      V.U := V.L;
    TvDraw(V, V.C, V.C);
    if V.C < V.L then
      V.C := TvRightOf(V, V.C);
    Exit;
  end;
  { Insert: up to the next literal (or the end) the text moves right. }
  J := TvLiteralBetween(V, V.C + 1, V.L - 1);
  TvPadTo(V, V.C - 1);
  Insert(Ch, V.T, V.C);
  if (J > 0) and (Length(V.T) >= J) then
    Delete(V.T, J, 1);
  if Length(V.T) > V.L then
    SetLength(V.T, V.L);
  if V.U < V.C - 1 then
    V.U := V.C - 1;
  Inc(V.U);
  if J > 0 then
    UpTo := J - 1
  else
  begin
    UpTo := V.U;
    if Length(V.T) > UpTo then
      UpTo := Length(V.T);
    if UpTo > V.L then
      UpTo := V.L;
  end;
  TvDraw(V, V.C, UpTo);
  if V.C < V.L then
    Inc(V.C);
end;

procedure TvPassLiteral(var V: TvVisit; Lit: Char);
begin
  TvPutAt(V, V.C, Lit);
  TvDraw(V, V.C, V.C);
  if not TvOverwrite or (V.C = V.U + 1) then
    Inc(V.U);
  Inc(V.C);
end;

{ "." on a "#": the whole part goes before the picture's point, the cursor after it. }
procedure TvAlignPoint(var V: TvVisit);
var
  Point, I: Integer;
  Whole, R: string;
begin
  Point := Pos('.', V.Pic);
  Whole := Format('%.15f', [TvNumberOf(V.T, V.Pic)], TvFs);
  Whole := Copy(Whole, 1, Pos('.', Whole) - 1);
  R := TvFormatNumber(StrToFloat(Whole, TvFs), V.Pic, True);
  for I := Point + 1 to Length(R) do
    if V.Pic[I] in TvTemplate then
      R[I] := ' ';
  TvTextAt(V.Row, V.Col, R, -1);
  V.T := Copy(R, 1, Point);
  V.U := Point;
  V.C := Point + 1;
  if V.C > V.L then
    V.C := V.L;
end;

{ Types one character; True when it is to end the visit as Enter. }
function TvType(var V: TvVisit; Ch: Char; FirstKeys: Integer): Boolean;
var
  T, S: Char;
begin
  Result := False;
  if (FirstKeys = 1) and (V.T <> '') then
  begin
    V.T := V.Mask;
    V.U := 0;
    V.C := V.F;
    TvDraw(V, 1, Length(V.T));
  end;
  while V.C <= V.L do
  begin
    T := TvPicAt(V, V.C);
    if not V.Numeric then
    begin
      if T in TvTemplate then
      begin
        S := TvAccepted(T, Ch);
        if S <> #0 then
          TvStore(V, S);
        Exit;
      end;
    end
    else if T = '#' then
    begin
      if Ch in ['0'..'9', '-'] then
        TvStore(V, Ch)
      else if Ch = '.' then
      begin
        if Pos('.', V.Pic) = 0 then
          Exit(True);
        TvAlignPoint(V);
      end;
      Exit;
    end
    else if T = '9' then
    begin
      if Ch in ['0'..'9', ' '] then
        TvStore(V, Ch);
      Exit;
    end
    else if T in ['.', ','] then
    begin
      TvPassLiteral(V, T);
      if (Ch = '.') and (T = '.') then
        Exit;
      Continue;
    end;
    if Length(V.T) > V.L then
      Exit;
    TvPassLiteral(V, T);
  end;
  if V.C > V.L then
    V.C := V.L;
end;

{ Edits Text as the field F at R, C; how the field was left. }
function TvEdit(R, C: Integer; const F: TvField; var Text: string): Integer;
var
  V: TvVisit;
  Start: string;
  P, FirstKeys, K: Integer;
  N: Double;
begin
  V.Pic := F.Pic;
  V.Numeric := F.Numeric;
  V.Row := R;
  V.Col := C;
  V.F := 1;
  V.L := 0;
  for P := 1 to Length(F.Pic) do
    if F.Pic[P] in TvTemplate then
    begin
      if V.L = 0 then
        V.F := P;
      V.L := P;
    end;
  V.Mask := Copy(F.Pic, 1, V.L);
  for P := 1 to V.L do
    if V.Mask[P] in TvTemplate then
      V.Mask[P] := ' ';
  if not F.Numeric then
    Start := Text
  else if (Text = '') or not TvReadNumber(TvTrim(Text), N) or (F.BlankZero and (N = 0)) then
    Start := ''
  else
    Start := TvFormatNumber(N, F.Pic, True);
  while Length(Start) < Length(F.Pic) do
    Start := Start + ' ';
  for P := 1 to Length(F.Pic) do
    if not (F.Pic[P] in TvTemplate) then
      Start[P] := F.Pic[P];
  Start := Copy(Start, 1, V.L);
  V.T := TvTrimRight(Start);
  V.U := Length(V.T);
  if TvCarry then
    V.C := V.U + 1
  else
    V.C := V.F;
  if V.C > V.L then
    V.C := V.L;
  if V.C < 1 then
    V.C := 1;
  if F.Clear then
    FirstKeys := 0
  else
    FirstKeys := 1;
  Result := -1;
  repeat
    if (V.Row >= 0) and (V.Row < 25) and (V.Col + V.C - 1 >= 0) and (V.Col + V.C - 1 < 80) then
      TvGoto(V.Row, V.Col + V.C - 1);
    Flush(TvOut);
    K := TvReadKey;
    if FirstKeys < 2 then
      Inc(FirstKeys);
    case K of
      TvKeyGone: Result := TvEsc;  { the terminal is gone }
      13, 9:
        begin
          TvCarry := F.AtEnd;
          Result := TvNext;
        end;
      27: Result := TvEsc;
      8, 127:
        if (V.L > 0) and (V.T <> '') then
        begin
          if not ((V.C = V.L) and (Length(V.T) >= V.L) and (TvTextAtPos(V, V.C) <> ' ')) then
            V.C := TvLeftOf(V, V.C);
          TvDel(V);
        end;
      21:
        begin
          { Ctrl-U: the text the visit started with. }
          V.T := TvTrimRight(Start);
          V.U := Length(V.T);
          if TvCarry then
            V.C := V.U + 1
          else
            V.C := V.F;
          if V.C > V.L then
            V.C := V.L;
          if F.Clear then
            FirstKeys := 0
          else
            FirstKeys := 1;
          TvTextAt(V.Row, V.Col, Start, -1);
        end;
      TvKeyBase + 72, TvKeyBase + 15:
        begin
          TvCarry := F.AtEnd;
          Result := TvPrev;
        end;
      TvKeyBase + 80:
        begin
          TvCarry := F.AtEnd;
          Result := TvNext;
        end;
      TvKeyBase + 73, TvKeyBase + 81: Result := TvEnd;
      TvKeyBase + 75: V.C := TvLeftOf(V, V.C);
      TvKeyBase + 77:
        if (V.C < V.L) and ((V.C <= V.U) or (Length(V.T) < V.L - 1)) then
          V.C := TvRightOf(V, V.C);
      TvKeyBase + 71:
        begin
          V.C := V.F;
          V.T := TvTrimRight(V.T);
        end;
      TvKeyBase + 79:
        begin
          V.T := TvTrimRight(V.T);
          V.C := Length(V.T) + 1;
          if V.C > V.L then
            V.C := V.L;
          if V.C < 1 then
            V.C := 1;
        end;
      TvKeyBase + 83: if V.L > 0 then TvDel(V);
      TvKeyBase + 82: TvOverwrite := not TvOverwrite;
    else
      if (((K >= 32) and (K <= 126)) or (K >= TvTypedBase)) and (V.L > 0) and
        TvType(V, Chr(K and 255), FirstKeys) then
        Result := TvNext;
    end;
  until Result >= 0;
  { The text goes back into the value whatever the key. }
  if F.Numeric then
    Text := Format('%.*f', [TvDecimals(F.Pic), TvNumberOf(V.T, F.Pic)], TvFs)
  else
  begin
    V.T := TvTrimRight(V.T);
    if not ((Length(TvTrimRight(Text)) > Length(F.Pic)) and (V.T = TvTrimRight(Start))) then
    begin
      Text := Copy(V.T, 1, Length(F.Pic));
      for P := Length(Text) + 1 to Length(F.Pic) do
        if F.Pic[P] in TvTemplate then
          Text := Text + ' '
        else
          Text := Text + F.Pic[P];
      Text := TvTrimRight(Text);
    end;
  end;
end;

{ ---- the READ ------------------------------------------------------------- }

{ Numbers between numbers, texts between texts; a blank end is no limit, an
  end that is no number fails a number. }
function TvInRange(const F: TvField; const Text, Low, High: string): Boolean;
var
  V, L, H: Double;
  Lo, Hi: string;
begin
  Lo := TvTrim(Low);
  Hi := TvTrim(High);
  if not F.Numeric then
    Exit(((Lo = '') or (Text >= Lo)) and ((Hi = '') or (Text <= Hi)));
  if not TvReadNumber(Text, V) then
    V := 0;
  L := 0;
  H := 0;
  if ((Lo <> '') and not TvReadNumber(Lo, L)) or ((Hi <> '') and not TvReadNumber(Hi, H)) then
    Exit(False);
  Result := ((Lo = '') or (V >= L)) and ((Hi = '') or (V <= H));
end;

{ A date is empty or a day of the calendar (month, day, year; 19yy). }
function TvDateOk(const F: TvField; const Text: string): Boolean;
const
  MonthDays: array[1..12] of Integer = (31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31);
var
  Part, Digits: array[0..2] of Integer;
  N, I, Days: Integer;
  AnyDigit, Blank: Boolean;
  Ch: Char;
begin
  for I := 0 to 2 do
  begin
    Part[I] := 0;
    Digits[I] := 0;
  end;
  N := 0;
  AnyDigit := False;
  Blank := False;
  for I := 1 to Length(F.Pic) do
  begin
    if I <= Length(Text) then
      Ch := Text[I]
    else
      Ch := ' ';
    if not (F.Pic[I] in TvTemplate) then
    begin
      if (Digits[N] > 0) and (N < 2) then
        Inc(N);
      Continue;
    end;
    if Ch in ['0'..'9'] then
    begin
      Part[N] := Part[N] * 10 + Ord(Ch) - Ord('0');
      Inc(Digits[N]);
      AnyDigit := True;
    end
    else
      Blank := True;
  end;
  if not AnyDigit then
    Exit(True);
  if Blank or (N <> 2) then
    Exit(False);
  if Digits[2] <= 2 then
    Inc(Part[2], 1900);
  if (Part[0] < 1) or (Part[0] > 12) or (Part[1] < 1) then
    Exit(False);
  Days := MonthDays[Part[0]];
  if (Part[0] = 2) and not ((Part[2] mod 4 = 0) and ((Part[2] mod 100 <> 0) or (Part[2] mod 400 = 0))) then
    Days := 28;
  Result := Part[1] <= Days;
end;

{ Draws the GET, or reads it when its turn has come; True when it was just
  read and left with a value its type and range allow, so that its VALID
  clause decides (TvValid). }
function TvGet(const Name: string; R, C, Fg, Bg, Width, Decimals: Integer;
  DataType: Char; const Picture, Low, High: string; When: Boolean): Boolean;
var
  Text: string;
  F: TvField;
begin
  Result := False;
  Inc(TvPos);
  F := TvFieldOf(DataType, Width, Decimals, Picture);
  if TvMode = TvDrawing then
  begin
    if TvPos <= TvMaxValues then
    begin
      TvGetNames[TvPos] := Name;
      if F.Numeric then
        TvGetZeros[TvPos] := Format('%.*f', [TvDecimals(F.Pic), 0.0], TvFs)
      else
        TvGetZeros[TvPos] := '';
    end;
    TvShow(R, C, Fg, Bg, F, TvValue(Name));
    Exit;
  end;
  if TvPos <> TvTarget then
    Exit;
  if not When then
  begin
    { Passed over the way the READ goes; turned forward at the top. }
    Inc(TvTarget, TvDir);
    if TvTarget < 1 then
    begin
      TvTarget := 1;
      TvDir := 1;
    end;
    Exit;
  end;
  if not TvCarry then
    TvCarry := F.AtEnd;
  Text := TvValue(Name);
  TvShow(R, C, Fg, Bg, F, Text);
  Write(TvOut, #27'[?25h');
  TvLeft := TvEdit(R, C, F, Text);
  TvShow(R, C, Fg, Bg, F, Text);
  TvSetValue(Name, Text);
  Value := Text;
  if TvLeft = TvEsc then
    TvTarget := TvCount + 1
  else if TvInRange(F, Text, Low, High) and ((DataType <> 'D') or TvDateOk(F, Text)) then
    Result := True
  else
    Write(TvOut, #7);
end;

{ The VALID clause of the GET just read: when it holds, the READ moves on as
  the key said; else the GET is read again. }
procedure TvValid(Ok: Boolean);
begin
  if not Ok then
  begin
    Write(TvOut, #7);
    Exit;
  end;
  case TvLeft of
    TvNext: Inc(TvTarget);
    TvPrev: Dec(TvTarget);
    TvEnd: TvTarget := TvCount + 1;
  end;
  if TvLeft = TvPrev then
    TvDir := -1
  else
    TvDir := 1;
end;

var
  TvI: Integer;
  TvTios: Termios;

begin
  TvFs := DefaultFormatSettings;
  TvFs.DecimalSeparator := '.';
  Assign(TvOut, '');
  Rewrite(TvOut);
  Write(TvOut, #27'[?25l');
  TvMode := TvDrawing;
  TvPos := 0;
  {$I screen.inc}
  TvCount := TvPos;
  TvMode := TvReading;
  TvTarget := 1;
  TvDir := 1;
  Flush(TvOut);
  if TvCount = 0 then
    TvReadKey
  else
    while (TvTarget >= 1) and (TvTarget <= TvCount) do
    begin
      TvPos := 0;
      {$I screen.inc}
    end;
  Write(TvOut, #27'[0m'#27'[2J'#27'[H'#27'[?25h');
  Flush(TvOut);
  { Crt leaves the terminal raw: line feeds would not return the carriage. }
  if TCGetAttr(1, TvTios) = 0 then
  begin
    TvTios.c_oflag := TvTios.c_oflag or OPOST or ONLCR;
    TCSetAttr(1, TCSANOW, TvTios);
  end;
  for TvI := 1 to TvCount do
    if (TvI <= TvMaxValues) and (TvValue(TvGetNames[TvI]) = '') then
      TvSetValue(TvGetNames[TvI], TvGetZeros[TvI]);
  for TvI := 1 to TvCount do
    if TvI <= TvMaxValues then
      WriteLn(TvOut, TvUtf8Text(TvGetNames[TvI]), '=', TvUtf8Text(TvValue(TvGetNames[TvI])));
  Close(TvOut);
end.
