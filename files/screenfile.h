// Screen files: the design stored as a flat dump of fixed-width fields, in
// version 2 (with the GET order, home and start coordinates) or the older
// version 1 without them.
#pragma once
#include <string>

constexpr unsigned char kSignatureV1 = 0x6F;
constexpr unsigned char kSignatureV2 = 0xDE;

// The design in memory as the bytes of a screen file. False (bytes left
// empty) for a version other than 1 or 2 or a model whose GET order is broken.
bool EncodeScreenFile(int version, std::string& bytes);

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

// Replaces the design model (objects, occupancy, state, GET order) with the
// file's contents; touches no screen. On anything but Loaded the model is
// left empty. The model is consistent whatever the bytes are.
ScreenFileStatus DecodeScreenFile(const std::string& bytes, ScreenFileReport& report);

// The commands: Alt-L, and Alt-F (version 2) / Alt-X (version 1).
void LoadScreenFile();
void SaveScreenFile(int version);

// The name typed at the load prompt as the picker's mask: trailing blanks
// removed, ".dat" added to a name with "*" whose file part has no ".".
std::string PickerMask(const std::string& typed);
