// The design model: 100 object slots, the grid of owning slots, the editor's
// state and the reading order of the GETs. Rows 1..25, columns 1..80.
// A DesignModel is a plain record: the screen-file reader fills one of its
// own, and the editor works on the one design, TheDesign. Nothing here draws.
#pragma once
#include <array>
#include <cstddef>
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
  bool operator==(const ScreenObject&) const = default;
};

// Every field of an object, once: the undo history packs objects by this
// list. A field added above without a line here stops the build (the count
// below).
template <class Object, class Visit>
void ForEachField(Object& o, Visit visit) {
  visit(o.InUse), visit(o.Top), visit(o.Bottom), visit(o.Left), visit(o.Right);
  visit(o.Foreground), visit(o.Background), visit(o.Kind), visit(o.DoubleFrame);
  visit(o.SayKind), visit(o.Text), visit(o.DataType), visit(o.VarName), visit(o.Picture);
  visit(o.DisplayLength), visit(o.Decimals), visit(o.OrderPosition);
  visit(o.Prefield), visit(o.Valid), visit(o.Range);
}
constexpr int kScreenObjectFields = 20;

// What a screen file's record holds of an object, in the file's order:
// visit(member, cap) with cap 0 for a byte and a text's capacity otherwise.
// The choices go by `o`'s kind (and a SAY's kind) as they stand when they are
// made, so a reader that fills `o` through the members reads a record with it.
// The screen-file codec writes and reads records by this list; the history
// tells a change a saved file would show by it.
template <class Visit>
void ForEachRecordField(const ScreenObject& o, int version, Visit visit) {
  using O = ScreenObject;
  for (uint8_t O::*m : {&O::Top, &O::Bottom, &O::Left, &O::Right, &O::Foreground, &O::Background}) visit(m, 0);
  visit(&O::Kind, 0);
  auto variable = [&] {
    visit(&O::DataType, 0);
    visit(&O::VarName, kVarNameCap);
    visit(&O::Picture, kPictureCap);
  };
  switch (o.Kind) {
    case 'B': visit(&O::DoubleFrame, 0); break;
    case 'S':
      visit(&O::SayKind, 0);
      if (o.SayKind == 'S') visit(&O::Text, kTextCap);
      if (o.SayKind != 'V') break;
      variable();
      visit(&O::DisplayLength, 0);
      visit(&O::Decimals, 0);
      break;
    case 'G':
      if (version == 2) visit(&O::OrderPosition, 0);
      variable();
      visit(&O::Prefield, kPrefieldCap);
      visit(&O::Valid, kValidCap);
      visit(&O::Range, kRangeCap);
      visit(&O::DisplayLength, 0);
      visit(&O::Decimals, 0);
      break;
    default: break;  // any other kind ends the record after the kind
  }
}

// Slots hold the same object: both free (whatever a free slot still holds),
// or both in use with every field equal.
inline bool SameSlot(const ScreenObject& a, const ScreenObject& b) {
  return a.InUse == b.InUse && (!a.InUse || a == b);
}

struct DesignStateT {
  uint8_t CurrentSlot = 0;
  uint8_t ScreenBackground = 0, ScreenForeground = 7;
  uint8_t NewForeground = 7, NewBackground = 0;
  uint8_t CursorRow = 1, CursorCol = 1;
  uint8_t StartRow = 0, StartCol = 0;
  uint8_t HomeRow = 0, HomeCol = 0;
  bool operator==(const DesignStateT&) const = default;
};

// The settings that belong to the design, not to the editing of it (the
// cursor and the current slot do not), in the screen file's order:
// visit(field, version) with the first file version that holds it. A saved
// file keeps them, undo takes them back, and a change of one is a change of
// the design.
template <class State, class Visit>
void ForEachDesignSetting(State& s, Visit visit) {
  visit(s.ScreenBackground, 1), visit(s.ScreenForeground, 1), visit(s.NewForeground, 1);
  visit(s.NewBackground, 1), visit(s.HomeRow, 2), visit(s.HomeCol, 2), visit(s.StartRow, 2);
  visit(s.StartCol, 2);
}
constexpr int kDesignSettings = 8;

using DesignSettingBytes = std::array<uint8_t, kDesignSettings>;
inline DesignSettingBytes DesignSettings(const DesignStateT& s) {
  DesignSettingBytes b{};
  size_t i = 0;
  ForEachDesignSetting(s, [&](uint8_t f, int) { b[i++] = f; });
  return b;
}
inline void SetDesignSettings(DesignStateT& s, const DesignSettingBytes& b) {
  size_t i = 0;
  ForEachDesignSetting(s, [&](uint8_t& f, int) { f = b[i++]; });
}

namespace model_fields {
// Stands for any field in an aggregate's initializer, so the fields can be counted.
struct Any {
  template <class T>
  operator T() const;
};
template <class T, class... A>
constexpr int Count(A... a) {
  if constexpr (requires { T{a..., Any{}}; }) return Count<T>(a..., Any{});
  else return static_cast<int>(sizeof...(A));
}
}  // namespace model_fields

struct GetOrderT {
  uint8_t NextPosition = 1;
  uint8_t Entries[kMaxObjects + 1] = {};  // by position 1..NextPosition-1
  bool operator==(const GetOrderT&) const = default;
};

static_assert(model_fields::Count<ScreenObject>() == kScreenObjectFields,
              "a field of ScreenObject is missing from ForEachField");
static_assert(model_fields::Count<DesignStateT>() == kDesignSettings + 3,
              "a setting of DesignStateT is missing from ForEachDesignSetting (or is the cursor's)");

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
// Takes the slot's cells out of the occupancy grid; the object stays as it is.
void UnregisterObject(DesignModel& d, int slot);
// The object's rows and columns moved by dr and dc; the caller checks the
// screen with StaysOnScreen first.
void OffsetObject(ScreenObject& o, int dr, int dc);
// Whether the object moved by dr and dc is still on the screen; one that owns
// no cell (its last column left of its first) by its first column.
bool StaysOnScreen(const ScreenObject& o, int dr, int dc);
// The slot at the end of the GET order; nothing once the order is full.
void AppendGet(DesignModel& d, int slot);
// Every field back to its start-up value, records wiped.
void ResetDesignModel(DesignModel& d);

// The same on the one design.
bool RegisterObject(int slot);
void UnregisterObject(int slot);
void AppendGet(int slot);
void RemoveGet(int position);
int ObjectAt(int row, int col);
void ResetDesignModel();
