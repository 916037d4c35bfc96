// The screen-file codec: a design as bytes and back. It touches no screen and
// no global state; loading into the editor is files/screenfile.h's business.
//
// Byte layout. Every number is one unsigned byte. A string field is a length
// byte followed by exactly `capacity` bytes, the unused ones zero:
//   Text 1+79, VarName 1+50, Picture 1+79, Prefield 1+100, Valid 1+100,
//   Range 1+10.
//
// Version 2                             Version 1
//   0xDE                                  0x6F
//   CurrentSlot CursorRow CursorCol       CurrentSlot CursorRow CursorCol
//   ScreenBackground ScreenForeground     ScreenBackground ScreenForeground
//   NewForeground NewBackground           NewForeground NewBackground
//   HomeRow HomeCol StartRow StartCol     (none of these: home and start 0,
//   NextPosition N (1..101)                the GETs read in slot order)
//   N-1 slot numbers: the GET order
//   100 in-use flags, slots 1..100        100 in-use flags, slots 1..100
//   a record per slot in use, ascending   a record per slot in use, ascending
//
// A record starts Top Bottom Left Right Foreground Background Kind, then:
//   'B'  DoubleFrame (non-zero: double)
//   'S'  SayKind; 'S': Text; 'V': DataType VarName Picture DisplayLength Decimals
//   'G'  OrderPosition (version 2 only) DataType VarName Picture Prefield Valid
//        Range DisplayLength Decimals
// Any other kind (or SAY kind) ends the record after the bytes read so far.
// Bytes after the last record are never looked at.
#pragma once
#include <cstddef>
#include <string>

#include "design/model.h"

constexpr unsigned char kSignatureV1 = 0x6F;
constexpr unsigned char kSignatureV2 = 0xDE;

// The largest screen file: version 2, a full GET order and 100 GETs.
constexpr size_t kScreenFileMaxSize =
    1 + 7 + 5 + kMaxObjects + kMaxObjects +
    kMaxObjects * (7 + 1 + 1 + (1 + kVarNameCap) + (1 + kPictureCap) + (1 + kPrefieldCap) +
                   (1 + kValidCap) + (1 + kRangeCap) + 2);

// The design as the bytes of a screen file. False (bytes left empty) for a
// version other than 1 or 2 or a design whose GET order is broken.
bool EncodeScreenFile(const DesignModel& design, int version, std::string& bytes);

enum class ScreenFileStatus {
  Loaded,         // the design holds what the file holds (see the report)
  NotScreenFile,  // empty, or the first byte is no signature
  Damaged,        // ends early, or its header cannot be right
};

struct ScreenFileReport {
  int version = 0;        // 1 or 2 once the signature is known
  int leftOut = 0;        // objects off the screen, overlapping or of no known kind
  int cutStrings = 0;     // string fields whose length byte exceeded the field
  bool orderRepaired = false;  // the stored GET order did not match the GETs loaded
};

// The version a file's first byte announces: 1, 2, or 0 for none.
int ScreenFileVersion(const std::string& bytes);

// The file's design into `design` (wiped first, occupancy grid included). On
// anything but Loaded it is left empty. It is consistent whatever the bytes are.
ScreenFileStatus DecodeScreenFile(const std::string& bytes, DesignModel& design,
                                  ScreenFileReport& report);
