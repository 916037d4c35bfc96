{ Driver for the screens that templates/pascal-crt.tem writes.

  A Pascal program must end with "end.", and a TALVOR template has no line
  after the last object, so the template cannot write a whole program. It
  writes the screen as a list of statements instead, and this program
  includes that list twice: once to draw the screen, then again and again to
  read the GETs (each pass reads the one GET whose turn it is, which lets
  Up go back to the GET before).

  Build:  save the converted screen as screen.inc beside a copy of this file
          fpc talvor-crt.pas            (Free Pascal 3, unit Crt)

  Crt reads the keys and keeps the terminal in its raw mode. The screen is
  drawn with ANSI sequences on a file of its own (TvOut): Crt counts bytes,
  not characters, so a UTF-8 box glyph written through it would put its
  idea of the cursor out of step with the terminal.

  Rows and columns count from 0 in the statements, as TALVOR writes them
  with the home and start positions at their defaults. Colours are the 16
  console colours; backgrounds are taken mod 8. Literal texts are code page
  437 and are written in their Unicode glyphs (the terminal must use UTF-8).

  Every GET and variable SAY has a text value under its name:
  TvValue('name') reads it, TvSetValue('name', 'text') sets it (say, before
  the first pass). In a GET's prefield (WHEN) and valid clauses, Value is
  the text of the GET just read. After the READ the program writes
  "name=value" for every GET. }
program TalvorScreen;

{$mode objfpc}{$H+}

uses
  Crt, SysUtils;

const
  TvMaxValues = 200;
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
  { Top-left, top-right, horizontal, vertical, bottom-left, bottom-right. }
  TvFrames: array[Boolean, 0..5] of Word = (
    ($250C, $2510, $2500, $2502, $2514, $2518),
    ($2554, $2557, $2550, $2551, $255A, $255D));

type
  TvModes = (TvDrawing, TvReading);

var
  TvOut: Text;
  TvMode: TvModes;
  TvPos, TvTarget, TvCount, TvDir: Integer;
  TvNames, TvValues: array[1..TvMaxValues] of string;
  TvGetNames: array[1..TvMaxValues] of string;
  TvNameCount: Integer = 0;
  Value: string = '';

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

function TvGlyph(Ch: Char): string;
begin
  if Ord(Ch) >= 127 then
    Result := TvUtf8(TvCp437High[Ord(Ch)])
  else if Ord(Ch) < 32 then
    Result := ' '
  else
    Result := Ch;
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

procedure TvSay(const Name: string; R, C, Fg, Bg, Width, Decimals: Integer;
  DataType: Char; const Picture: string);
begin
  if TvMode <> TvDrawing then
    Exit;
  TvColour(Fg, Bg);
  TvTextAt(R, C, TvValue(Name), Width);
end;

{ Whether a typed character fits the type and the picture at position I. }
function TvAccepts(DataType: Char; const Picture: string; I: Integer; var Ch: Char): Boolean;
var
  P: Char;
begin
  Result := (Ch >= ' ') and (Ch <= '~');
  if not Result then
    Exit;
  case DataType of
    'B', 'I', 'N': Result := Ch in ['0'..'9', '-', ' '];
    'R': Result := Ch in ['0'..'9', '-', '+', '.', ' '];
    'D': Result := Ch in ['0'..'9', '/', '.', '-', ' '];
    'L':
      begin
        Ch := UpCase(Ch);
        Result := Ch in ['T', 'F', 'Y', 'N'];
      end;
  end;
  if not Result then
    Exit;
  if (Picture <> '') and (Picture[1] = '@') then
  begin
    if Pos('!', Picture) > 0 then
      Ch := UpCase(Ch);
    Exit;
  end;
  if I <= Length(Picture) then
    P := Picture[I]
  else
    P := 'X';
  case P of
    '9', '#': Result := Ch in ['0'..'9', '-', '+', '.', ' '];
    'A': Result := UpCase(Ch) in ['A'..'Z'];
    'N': Result := UpCase(Ch) in ['A'..'Z', '0'..'9'];
    '!': Ch := UpCase(Ch);
    'Y':
      begin
        Ch := UpCase(Ch);
        Result := Ch in ['Y', 'N'];
      end;
  end;
end;

{ Edits Text in Width cells; the key that left it: #13 on, #72 up, #27 Esc. }
function TvEdit(R, C, Width: Integer; DataType: Char; const Picture: string;
  var Text: string): Char;
var
  Work: string;
  At: Integer;
  Ch: Char;
begin
  if Width < 1 then
    Width := 1;
  Work := Copy(Text, 1, Width);
  while Length(Work) < Width do
    Work := Work + ' ';
  At := 1;
  repeat
    TvTextAt(R, C, Work, Width);
    TvGoto(R, C + At - 1);
    Flush(TvOut);
    Ch := ReadKey;
    case Ch of
      #13, #9:
        Result := #13;
      #27:
        Result := #27;
      #8, #127:
        begin
          if At > 1 then
          begin
            Dec(At);
            Delete(Work, At, 1);
            Work := Work + ' ';
          end;
          Ch := #1;
        end;
      #0:
        begin
          Ch := ReadKey;
          case Ch of
            #72, #15: Result := #72;
            #80: Result := #13;
            #75: if At > 1 then Dec(At);
            #77: if At < Width then Inc(At);
            #71: At := 1;
            #79:
              begin
                At := Length(TrimRight(Work)) + 1;
                if At > Width then
                  At := Width;
              end;
            #83:
              begin
                Delete(Work, At, 1);
                Work := Work + ' ';
              end;
          end;
          if not (Ch in [#72, #15, #80]) then
            Ch := #1;
        end;
    else
      if TvAccepts(DataType, Picture, At, Ch) then
      begin
        Work[At] := Ch;
        if At < Width then
          Inc(At);
      end;
      Ch := #1;
    end;
  until Ch <> #1;
  if Ch = #80 then
    Result := #13;
  Text := TrimRight(Work);
end;

function TvInRange(DataType: Char; const Text, Low, High: string): Boolean;
var
  V, L, H: Double;
  E1, E2, E3: Integer;
begin
  if (Low = '') and (High = '') then
    Exit(True);
  if DataType in ['B', 'I', 'N', 'R'] then
  begin
    Val(Trim(Text), V, E1);
    Val(Trim(Low), L, E2);
    Val(Trim(High), H, E3);
    if Trim(Text) = '' then
      V := 0
    else if E1 <> 0 then
      Exit(False);
    if (E2 = 0) and (E3 = 0) then
      Exit((V >= L) and (V <= H));
  end;
  Result := (Text >= Low) and (Text <= High);
end;

procedure TvStep(Direction: Integer);
begin
  TvDir := Direction;
  Inc(TvTarget, Direction);
  if TvTarget < 1 then
  begin
    TvTarget := 1;
    TvDir := 1;
  end;
end;

{ Draws the GET, or reads it when its turn has come; True when it was just
  read and left forwards, so that its VALID clause decides (TvValid). }
function TvGet(const Name: string; R, C, Fg, Bg, Width, Decimals: Integer;
  DataType: Char; const Picture, Low, High: string; When: Boolean): Boolean;
var
  Text: string;
  Key: Char;
begin
  Result := False;
  Inc(TvPos);
  if TvMode = TvDrawing then
  begin
    if TvPos <= TvMaxValues then
      TvGetNames[TvPos] := Name;
    TvColour(Fg, Bg);
    TvTextAt(R, C, TvValue(Name), Width);
    Exit;
  end;
  if TvPos <> TvTarget then
    Exit;
  if not When then
  begin
    TvStep(TvDir);
    Exit;
  end;
  TvColour(Fg, Bg);
  Text := TvValue(Name);
  Write(TvOut, #27'[?25h');
  Key := TvEdit(R, C, Width, DataType, Picture, Text);
  TvSetValue(Name, Text);
  Value := Text;
  case Key of
    #27: TvTarget := TvCount + 1;
    #72: TvStep(-1);
  else
    Result := TvInRange(DataType, Text, Low, High);
  end;
end;

{ A GET that fails its VALID clause is read again. }
procedure TvValid(Ok: Boolean);
begin
  if Ok then
    TvStep(1);
end;

var
  TvI: Integer;

begin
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
    ReadKey
  else
    while (TvTarget >= 1) and (TvTarget <= TvCount) do
    begin
      TvPos := 0;
      {$I screen.inc}
    end;
  Write(TvOut, #27'[0m'#27'[2J'#27'[H'#27'[?25h');
  for TvI := 1 to TvCount do
    if TvI <= TvMaxValues then
      WriteLn(TvOut, TvGetNames[TvI], '=', TvValue(TvGetNames[TvI]));
  Close(TvOut);
end.
