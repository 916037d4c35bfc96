// The design model: 100 object slots, the grid of owning slots, the editor's
// state and the reading order of the GETs. Rows 1..25, columns 1..80.
// A DesignModel is a plain record: the screen-file reader fills one of its
// own, and the editor works on the one design, TheDesign. Nothing here draws.
#pragma once
#include <cstdint>
#include <string>

constexpr int kMaxObjects = 100;

// String capacities (the screen file stores each in capacity + 1 bytes).
constexpr int kTextCap = 79, kVarNameCap = 50, kPictureCap = 79, kPrefieldCap = 100,
              kValidCap = 100, kRangeCap = 10;

struct ScreenObject {
  bool InUse = false;
  uint8_t Top = 0, Bottom = 0, Left = 0, Right = 0;
  uint8_t Foreground = 0, Background = 0;
  char Kind = ' ';  // 'B', 'S', 'G'; blank for a deleted object
  // Box
  bool DoubleFrame = false;
  // SAY
  char SayKind = ' ';  // 'S' literal, 'V' variable
  std::string Text;
  // Variable SAY and GET
  char DataType = ' ';
  std::string VarName, Picture;
  uint8_t DisplayLength = 0, Decimals = 0;
  // GET
  uint8_t OrderPosition = 0;
  std::string Prefield, Valid, Range;
};

struct DesignStateT {
  uint8_t CurrentSlot = 0;
  uint8_t ScreenBackground = 0, ScreenForeground = 7;
  uint8_t NewForeground = 7, NewBackground = 0;
  uint8_t CursorRow = 1, CursorCol = 1;
  uint8_t StartRow = 0, StartCol = 0;
  uint8_t HomeRow = 0, HomeCol = 0;
};

struct GetOrderT {
  uint8_t NextPosition = 1;
  uint8_t Entries[kMaxObjects + 1] = {};  // by position 1..NextPosition-1
};

struct DesignModel {
  ScreenObject Objects[kMaxObjects + 1];  // slots 1..100; 0 unused
  uint16_t Occupancy[26][81] = {};        // [row][col], 1-based
  DesignStateT State;
  GetOrderT Order;
};

// The one design, and its parts under the names the editor uses.
extern DesignModel TheDesign;
extern ScreenObject (&ObjectTable)[kMaxObjects + 1];
extern uint16_t (&OccupancyMap)[26][81];
extern DesignStateT& Design;
extern GetOrderT& GetOrder;

// Enters the slot's cells into the occupancy grid; false (grid unchanged)
// when a cell lies off the screen or is taken.
bool RegisterObject(DesignModel& d, int slot);
// The slot at the end of the GET order; nothing once the order is full.
void AppendGet(DesignModel& d, int slot);
// Every field back to its start-up value, records wiped.
void ResetDesignModel(DesignModel& d);

// The same on the one design.
bool RegisterObject(int slot);
void AppendGet(int slot);
void RemoveGet(int position);
int ObjectAt(int row, int col);
void ResetDesignModel();
