// A step is one string of records, each holding one part of the design as it
// is on the other side of the step:
//   'O' slot, then the object packed (14 bytes and its six strings, each with
//       a length: 20 bytes plus the text for a typical SAY);
//   'F' offset, length, bytes: a run of the fixed part (occupancy grid, GET
//       order, colours, home and start coordinates) that differs.
// Applying a step swaps its records with the design's parts, so the same step
// then leads the other way: undo and redo are one operation.
//
// Cost (bench/undo_memory.cpp, with the step's own 40 bytes): a recolour, an
// edit or a move of one object in a design of 100 is about 80 bytes; a load
// that replaces every object is the largest step, about 4 KB for ordinary
// texts and 23 KB with every string at its capacity, so 1,000 steps stay
// under 25 MB whatever is done.
#include "design/history.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "design/render.h"

void (*KeepRecoveryCopy)() = nullptr;

namespace {

// What the design's file holds, its name and version. Shared, since the
// steps of loads and new screens keep the one of the other side.
struct SavedState {
  std::shared_ptr<const DesignModel> design;
  std::string file;
  int version = 0;
};

struct Step {
  std::string data;
  uint8_t beforeRow = 1, beforeCol = 1, beforeSlot = 0;
  uint8_t afterRow = 1, afterCol = 1, afterSlot = 0;
  // A load or a new screen: the file and saved state of the other side.
  bool carriesSaved = false;
  SavedState saved;
};

std::deque<Step> steps;
size_t applied = 0;  // steps[0..applied) are done, the rest can be redone
DesignModel committed;
SavedState saved;
SavedState beginSaved;     // as the running command found it, a save of its own included
bool savedTouched = false;  // the running command marked the design saved
bool changed = false;
uint8_t beginRow = 1, beginCol = 1, beginSlot = 0;

// ---- packing ---------------------------------------------------------------

void PutLength(std::string& out, size_t n) {
  while (n >= 0x80) {
    out += static_cast<char>(0x80 | (n & 0x7F));
    n >>= 7;
  }
  out += static_cast<char>(n);
}

void PackObject(std::string& out, const ScreenObject& o) {
  ForEachField(o, [&](const auto& f) {
    if constexpr (std::is_same_v<std::decay_t<decltype(f)>, std::string>) {
      PutLength(out, f.size());
      out += f;
    } else {
      out += static_cast<char>(f);
    }
  });
}

struct Reader {
  const std::string& data;
  size_t pos = 0;
  bool more() const { return pos < data.size(); }
  uint8_t Byte() { return static_cast<uint8_t>(data[pos++]); }
  size_t Length() {
    size_t n = 0;
    for (int shift = 0;; shift += 7) {
      const uint8_t b = Byte();
      n |= static_cast<size_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return n;
    }
  }
  std::string Text() {
    const size_t n = Length();
    std::string s = data.substr(pos, n);
    pos += n;
    return s;
  }
  uint16_t Word() {
    const uint16_t lo = Byte();
    return static_cast<uint16_t>(lo | Byte() << 8);
  }
};

ScreenObject UnpackObject(Reader& r) {
  ScreenObject o;
  ForEachField(o, [&](auto& f) {
    using T = std::decay_t<decltype(f)>;
    if constexpr (std::is_same_v<T, std::string>) f = r.Text();
    else if constexpr (std::is_same_v<T, bool>) f = r.Byte() != 0;
    else f = static_cast<T>(r.Byte());
  });
  return o;
}

// ---- the fixed part ----------------------------------------------------------

constexpr size_t kGridBytes = sizeof(DesignModel::Occupancy);
constexpr size_t kOrderBytes = sizeof(GetOrderT);
constexpr size_t kStateBytes = kDesignSettings;
constexpr size_t kFixedBytes = kGridBytes + kOrderBytes + kStateBytes;
using Fixed = uint8_t[kFixedBytes];

void PackFixed(const DesignModel& d, Fixed out) {
  std::memcpy(out, d.Occupancy, kGridBytes);
  std::memcpy(out + kGridBytes, &d.Order, kOrderBytes);
  const DesignSettingBytes state = DesignSettings(d.State);
  std::memcpy(out + kGridBytes + kOrderBytes, state.data(), kStateBytes);
}

void UnpackFixed(const Fixed in, DesignModel& d) {
  std::memcpy(d.Occupancy, in, kGridBytes);
  std::memcpy(&d.Order, in + kGridBytes, kOrderBytes);
  DesignSettingBytes state;
  std::memcpy(state.data(), in + kGridBytes + kOrderBytes, kStateBytes);
  SetDesignSettings(d.State, state);
}

void PutWord(std::string& out, size_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void PutRun(std::string& out, size_t offset, const uint8_t* bytes, size_t len) {
  out += 'F';
  PutWord(out, offset);
  PutWord(out, len);
  out.append(reinterpret_cast<const char*>(bytes), len);
}

// The fixed part compared in place: most commands (the cursor keys) change none of it.
bool SameFixed(const DesignModel& a, const DesignModel& b) {
  return std::memcmp(a.Occupancy, b.Occupancy, kGridBytes) == 0 &&
         std::memcmp(&a.Order, &b.Order, kOrderBytes) == 0 && DesignSettings(a.State) == DesignSettings(b.State);
}

// The records that turn `now` back into `committed`, which then follows `now`
// part by part; "" when they are the same design.
std::string TakeDifference(DesignModel& before, const DesignModel& now) {
  std::string out;
  for (int s = 1; s <= kMaxObjects; ++s) {
    if (SameSlot(before.Objects[s], now.Objects[s])) continue;
    out += 'O';
    out += static_cast<char>(s);
    PackObject(out, before.Objects[s]);
    before.Objects[s] = now.Objects[s];
  }
  if (SameFixed(before, now)) return out;
  Fixed a, b;
  PackFixed(before, a);
  PackFixed(now, b);
  // Runs closer than a record's own header are joined.
  constexpr size_t kJoin = 5;
  bool runs = false;
  for (size_t i = 0; i < kFixedBytes;) {
    if (a[i] == b[i]) {
      ++i;
      continue;
    }
    size_t end = i + 1;  // one past the last differing byte
    for (size_t j = end; j < kFixedBytes && j < end + kJoin; ++j)
      if (a[j] != b[j]) end = j + 1;
    PutRun(out, i, a + i, end - i);
    runs = true;
    i = end;
  }
  if (runs) UnpackFixed(b, before);
  return out;
}

// Exchanges the step's records with the design's parts.
void Swap(Step& step, DesignModel& d) {
  std::string other;
  other.reserve(step.data.size());
  Fixed fixed;
  PackFixed(d, fixed);
  bool fixedTouched = false;
  Reader r{step.data};
  while (r.more()) {
    if (r.Byte() == 'O') {
      const int slot = r.Byte();
      ScreenObject o = UnpackObject(r);
      other += 'O';
      other += static_cast<char>(slot);
      PackObject(other, d.Objects[slot]);
      d.Objects[slot] = std::move(o);
    } else {
      const size_t offset = r.Word(), len = r.Word();
      PutRun(other, offset, fixed + offset, len);
      std::memcpy(fixed + offset, step.data.data() + r.pos, len);
      r.pos += len;
      fixedTouched = true;
    }
  }
  if (fixedTouched) UnpackFixed(fixed, d);
  other.shrink_to_fit();
  step.data = std::move(other);
}

// A string as a screen file keeps it.
bool SameField(const std::string& a, const std::string& b, size_t cap) {
  return a.compare(0, cap, b, 0, cap) == 0;
}

// Equal in every field a screen file stores for the object's kind.
bool SameInFile(const ScreenObject& a, const ScreenObject& b) {
  // The kinds decide which fields the records hold.
  if (a.Kind != b.Kind || (a.Kind == 'S' && a.SayKind != b.SayKind)) return false;
  bool same = true;
  ForEachRecordField(a, 2, [&](auto member, int cap) {
    const auto &x = a.*member, &y = b.*member;
    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>)
      same = same && SameField(x, y, static_cast<size_t>(cap));
    else
      same = same && x == y;
  });
  return same;
}

bool SameDesign(const DesignModel& a, const DesignModel& b) {
  for (int s = 1; s <= kMaxObjects; ++s) {
    const ScreenObject &x = a.Objects[s], &y = b.Objects[s];
    if (x.InUse != y.InUse || (x.InUse && !SameInFile(x, y))) return false;
  }
  if (DesignSettings(a.State) != DesignSettings(b.State)) return false;
  const GetOrderT &m = a.Order, &n = b.Order;
  return m.NextPosition == n.NextPosition &&
         std::memcmp(m.Entries, n.Entries, std::min<size_t>(m.NextPosition, kMaxObjects + 1)) == 0;
}

void Committed() {
  changed = !SameDesign(committed, *saved.design);
  if (KeepRecoveryCopy) KeepRecoveryCopy();
}

void Land(uint8_t row, uint8_t col, uint8_t slot) {
  Design.CursorRow = row;
  Design.CursorCol = col;
  Design.CurrentSlot = slot;
  RedrawDesign();
  committed = TheDesign;
  Committed();
}
}  // namespace

void ResetHistory() {
  steps.clear();
  applied = 0;
  committed = TheDesign;
  saved = SavedState{std::make_shared<const DesignModel>(TheDesign), "", 0};
  beginSaved = saved;
  savedTouched = false;
  beginRow = Design.CursorRow;
  beginCol = Design.CursorCol;
  beginSlot = Design.CurrentSlot;
  Committed();
}

void BeginDesignCommand() {
  beginRow = Design.CursorRow;
  beginCol = Design.CursorCol;
  beginSlot = Design.CurrentSlot;
  beginSaved = saved;
  savedTouched = false;
}

void EndDesignCommand() {
  // Cursor keys are commands too: no change must cost no copy.
  std::string diff = TakeDifference(committed, TheDesign);
  if (diff.empty()) return;
  committed.State.CursorRow = Design.CursorRow;
  committed.State.CursorCol = Design.CursorCol;
  committed.State.CurrentSlot = Design.CurrentSlot;
  steps.erase(steps.begin() + static_cast<long>(applied), steps.end());
  diff.shrink_to_fit();
  steps.push_back(Step{std::move(diff), beginRow, beginCol, beginSlot, Design.CursorRow,
                       Design.CursorCol, Design.CurrentSlot, savedTouched, {}});
  if (savedTouched) steps.back().saved = beginSaved;
  savedTouched = false;
  if (steps.size() > static_cast<size_t>(kUndoSteps)) steps.pop_front();
  applied = steps.size();
  Committed();
}

bool UndoStep() {
  if (applied == 0) return false;
  Step& step = steps[--applied];
  Swap(step, TheDesign);
  if (step.carriesSaved) std::swap(step.saved, saved);
  Land(step.beforeRow, step.beforeCol, step.beforeSlot);
  return true;
}

bool RedoStep() {
  if (applied == steps.size()) return false;
  Step& step = steps[applied++];
  Swap(step, TheDesign);
  if (step.carriesSaved) std::swap(step.saved, saved);
  Land(step.afterRow, step.afterCol, step.afterSlot);
  return true;
}

void UndoCommand() { UndoStep(); }
void RedoCommand() { RedoStep(); }

bool DesignChanged() { return changed; }

void MarkDesignSaved(const DesignModel& held, const std::string& file, int version) {
  saved = SavedState{std::make_shared<const DesignModel>(held), file, version};
  // A save before the command changed anything (the save a load or a new
  // screen may ask for first) is where an undo of the command leads back to.
  if (SameDesign(committed, TheDesign)) beginSaved = saved;
  else savedTouched = true;
  Committed();
}

const std::string& DesignFile() { return saved.file; }
int DesignFileVersion() { return saved.version; }
const DesignModel& CommittedDesign() { return committed; }

int HistorySteps() { return static_cast<int>(steps.size()); }
int UndoableSteps() { return static_cast<int>(applied); }

size_t HistoryBytes() {
  size_t n = 0;
  for (const Step& s : steps) n += sizeof(Step) + s.data.capacity();
  return n;
}
