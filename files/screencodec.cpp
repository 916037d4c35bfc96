/*
 * Turns a design into the bytes of a screen file and back. Both directions walk the same layout:
 * signature, state bytes (more of them in version 2, with the GET order behind), one in-use flag
 * per slot, then a record for each slot in use. No tags or offsets separate the parts, so
 * PutRecord and ReadRecord must change together. Decoding fails as a whole on a short file, but a
 * single object that is unknown or does not fit is left out and counted in the report. The GET
 * order is rebuilt last, because it depends on which objects were loaded.
 */
#include "files/screencodec.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Field widths: one length byte, then capacity characters.
constexpr int kTextField = kTextCap + 1, kVarNameField = kVarNameCap + 1,
              kPictureField = kPictureCap + 1, kPrefieldField = kPrefieldCap + 1,
              kValidField = kValidCap + 1, kRangeField = kRangeCap + 1;

// ---- encoding --------------------------------------------------------------

void PutField(std::string& out, const std::string& s, int width) {
  // The field takes `width` bytes whatever the text: with width 6, "AB" gives 2, A, B and three
  // zeros, and longer text is cut to 5 characters.
  const size_t cap = static_cast<size_t>(width - 1);
  const size_t len = std::min(s.size(), cap);
  out += static_cast<char>(len);
  out.append(s, 0, len);
  out.append(cap - len, '\0');
}

void PutByte(std::string& out, int v) { out += static_cast<char>(static_cast<uint8_t>(v)); }

void PutRecord(std::string& out, const ScreenObject& o, int version) {
  for (int v : {o.Top, o.Bottom, o.Left, o.Right, o.Foreground, o.Background}) PutByte(out, v);
  PutByte(out, o.Kind);
  switch (o.Kind) {
    case 'B':
      PutByte(out, o.DoubleFrame ? 1 : 0);
      break;
    case 'S':
      PutByte(out, o.SayKind);
      if (o.SayKind == 'S') {
        PutField(out, o.Text, kTextField);
      } else if (o.SayKind == 'V') {
        PutByte(out, o.DataType);
        PutField(out, o.VarName, kVarNameField);
        PutField(out, o.Picture, kPictureField);
        PutByte(out, o.DisplayLength);
        PutByte(out, o.Decimals);
      }
      break;
    case 'G':
      // ReadRecord takes this byte under the same test; out of step, the fields behind it would
      // shift by one.
      if (version == 2) PutByte(out, o.OrderPosition);
      PutByte(out, o.DataType);
      PutField(out, o.VarName, kVarNameField);
      PutField(out, o.Picture, kPictureField);
      PutField(out, o.Prefield, kPrefieldField);
      PutField(out, o.Valid, kValidField);
      PutField(out, o.Range, kRangeField);
      PutByte(out, o.DisplayLength);
      PutByte(out, o.Decimals);
      break;
    default:
      break;  // any other kind ends the record here
  }
}

// ---- decoding ----------------------------------------------------------------

struct Reader {
  const std::string& bytes;
  size_t pos = 0;
  // Stays false once a read ran past the end. Byte gives 0 there, so callers may read several
  // values and test once afterwards.
  bool ok = true;

  uint8_t Byte() {
    if (pos >= bytes.size()) {
      ok = false;
      return 0;
    }
    return static_cast<uint8_t>(bytes[pos++]);
  }
  // A length-prefixed field; never more than its capacity is kept.
  std::string Field(int width, int& cut) {
    const size_t cap = static_cast<size_t>(width - 1);
    const size_t len = Byte();
    // `pos` never passes the size, so the subtraction cannot wrap around.
    if (!ok || bytes.size() - pos < cap) {
      ok = false;
      return {};
    }
    if (len > cap) ++cut;
    std::string s = bytes.substr(pos, std::min(len, cap));
    // The whole field is skipped, however short its text, to reach the next one.
    pos += cap;
    return s;
  }
};

// Reads one record into `o`; false when the kind (or SAY kind) is unknown.
// A short read shows in r.ok.
bool ReadRecord(Reader& r, ScreenObject& o, int version, uint8_t& storedPosition, int& cut) {
  o.Top = r.Byte();
  o.Bottom = r.Byte();
  o.Left = r.Byte();
  o.Right = r.Byte();
  o.Foreground = r.Byte();
  o.Background = r.Byte();
  o.Kind = static_cast<char>(r.Byte());
  switch (o.Kind) {
    case 'B':
      o.DoubleFrame = r.Byte() != 0;
      return true;
    case 'S':
      o.SayKind = static_cast<char>(r.Byte());
      if (o.SayKind == 'S') {
        o.Text = r.Field(kTextField, cut);
        return true;
      }
      if (o.SayKind == 'V') {
        o.DataType = static_cast<char>(r.Byte());
        o.VarName = r.Field(kVarNameField, cut);
        o.Picture = r.Field(kPictureField, cut);
        o.DisplayLength = r.Byte();
        o.Decimals = r.Byte();
        return true;
      }
      // PutRecord writes nothing behind an unknown SAY kind, so the next record starts here.
      return false;
    case 'G':
      storedPosition = version == 2 ? r.Byte() : 0;
      o.DataType = static_cast<char>(r.Byte());
      o.VarName = r.Field(kVarNameField, cut);
      o.Picture = r.Field(kPictureField, cut);
      o.Prefield = r.Field(kPrefieldField, cut);
      o.Valid = r.Field(kValidField, cut);
      o.Range = r.Field(kRangeField, cut);
      o.DisplayLength = r.Byte();
      o.Decimals = r.Byte();
      return true;
    default:
      return false;
  }
}

// Whether the object lies on the screen in the shape of its kind.
bool FitsScreen(const ScreenObject& o) {
  // Top needs no upper test and Bottom no lower one: the shape tests below tie them together.
  // Right may be 0, for an object without width at column 1.
  if (o.Top < 1 || o.Left < 1 || o.Left > 80 || o.Bottom > 25 || o.Right > 80) return false;
  if (o.Kind == 'B') return o.Top <= o.Bottom && o.Left <= o.Right;
  // A SAY or GET is one row; with no width it owns no cell (Right = Left - 1).
  return o.Top == o.Bottom && o.Right + 1 >= o.Left;
}

uint8_t Clamp(uint8_t v, int lo, int hi) {
  return static_cast<uint8_t>(std::clamp(static_cast<int>(v), lo, hi));
}

// The GET order from the file's entries, kept only where they name a GET that
// was loaded, each once; GETs the entries miss follow by their stored position.
bool RebuildOrder(DesignModel& d, const std::vector<uint8_t>& entries, const uint8_t storedPos[]) {
  auto isGet = [&](int s) { return d.Objects[s].InUse && d.Objects[s].Kind == 'G'; };
  bool listed[kMaxObjects + 1] = {};
  bool repaired = false;
  d.Order.NextPosition = 1;
  for (uint8_t s : entries) {
    if (s >= 1 && s <= kMaxObjects && isGet(s) && !listed[s]) {
      listed[s] = true;
      AppendGet(d, s);
    } else {
      repaired = true;
    }
  }
  std::vector<std::pair<int, int>> missing;  // (stored position, slot)
  for (int s = 1; s <= kMaxObjects; ++s)
    if (isGet(s) && !listed[s]) missing.push_back({storedPos[s], s});
  // By stored position, then slot: with slot 4 stored at 5 and slot 7 at 3, slot 7 is appended
  // first.
  std::sort(missing.begin(), missing.end());
  for (auto [pos, s] : missing) {
    AppendGet(d, s);
    repaired = true;
  }
  // Entries that all name loaded GETs can still disagree with the records: entries 3, 5 put slot 5
  // at position 2, and if its record says 4 the order counts as repaired.
  for (int p = 1; p < d.Order.NextPosition; ++p)
    if (storedPos[d.Order.Entries[p]] != p) repaired = true;
  return repaired;
}
}  // namespace

bool EncodeScreenFile(const DesignModel& design, int version, std::string& bytes) {
  bytes.clear();
  if (version != 1 && version != 2) return false;
  const GetOrderT& order = design.Order;
  // 1 means no GETs and kMaxObjects + 1 a full order; the decoder rejects other values. `bytes` is
  // left empty on failure.
  if (order.NextPosition < 1 || order.NextPosition > kMaxObjects + 1) return false;
  const DesignStateT& d = design.State;
  PutByte(bytes, version == 2 ? kSignatureV2 : kSignatureV1);
  for (int v : {d.CurrentSlot, d.CursorRow, d.CursorCol, d.ScreenBackground, d.ScreenForeground,
                d.NewForeground, d.NewBackground})
    PutByte(bytes, v);
  if (version == 2) {
    for (uint8_t v : {d.HomeRow, d.HomeCol, d.StartRow, d.StartCol, order.NextPosition})
      PutByte(bytes, v);
    for (int p = 1; p < order.NextPosition; ++p) PutByte(bytes, order.Entries[p]);
  }
  // Records carry no slot number, so these flags tell the decoder which slot each one belongs to.
  for (int s = 1; s <= kMaxObjects; ++s) PutByte(bytes, design.Objects[s].InUse ? 1 : 0);
  for (int s = 1; s <= kMaxObjects; ++s)
    if (design.Objects[s].InUse) PutRecord(bytes, design.Objects[s], version);
  return true;
}

int ScreenFileVersion(const std::string& bytes) {
  if (bytes.empty()) return 0;
  const auto sig = static_cast<uint8_t>(bytes[0]);
  return sig == kSignatureV2 ? 2 : sig == kSignatureV1 ? 1 : 0;
}

ScreenFileStatus DecodeScreenFile(const std::string& bytes, DesignModel& design,
                                  ScreenFileReport& report) {
  report = ScreenFileReport{};
  // Done before the signature is judged, so a refused file leaves `design` blank, not as the
  // caller passed it.
  ResetDesignModel(design);
  const int version = ScreenFileVersion(bytes);
  if (version == 0) return ScreenFileStatus::NotScreenFile;
  report.version = version;

  // Starts behind the signature; the version test has already turned away an empty string.
  Reader r{bytes, 1};
  // Drops the objects loaded so far, so no half design is left; the report keeps its version and
  // counts.
  auto damaged = [&design] {
    ResetDesignModel(design);
    return ScreenFileStatus::Damaged;
  };
  DesignStateT& d = design.State;
  const uint8_t current = r.Byte();
  d.CurrentSlot = current <= kMaxObjects ? current : 0;
  // The cursor must stand on the screen; anything else is moved to its edge.
  d.CursorRow = Clamp(r.Byte(), 1, 25);
  d.CursorCol = Clamp(r.Byte(), 1, 80);
  d.ScreenBackground = r.Byte();
  d.ScreenForeground = r.Byte();
  d.NewForeground = r.Byte();
  d.NewBackground = r.Byte();
  std::vector<uint8_t> entries;
  if (version == 2) {
    d.HomeRow = r.Byte();
    d.HomeCol = r.Byte();
    d.StartRow = r.Byte();
    d.StartCol = r.Byte();
    const int next = r.Byte();
    if (!r.ok) return damaged();
    // The order holds at most 100 GETs; 0 would mean fewer than none.
    if (next < 1 || next > kMaxObjects + 1) return damaged();
    // A `next` of 4 means three entries. A short read here shows in the test after the flags.
    for (int p = 1; p < next; ++p) entries.push_back(r.Byte());
  }
  bool flags[kMaxObjects + 1] = {};
  for (int s = 1; s <= kMaxObjects; ++s) flags[s] = r.Byte() != 0;
  if (!r.ok) return damaged();

  uint8_t storedPos[kMaxObjects + 1] = {};
  for (int s = 1; s <= kMaxObjects; ++s) {
    if (!flags[s]) continue;
    ScreenObject& o = design.Objects[s];  // blank since the reset above
    const bool known = ReadRecord(r, o, version, storedPos[s], report.cutStrings);
    if (!r.ok) return damaged();
    // Ascending slots: where two objects claim a cell, the lower slot keeps it.
    if (known && FitsScreen(o) && RegisterObject(design, s)) {
      o.InUse = true;
    } else {
      // With the kind blanked, a version-2 order entry naming this slot is dropped by
      // RebuildOrder, which then reports a repair.
      o.Kind = ' ';
      ++report.leftOut;
    }
  }

  if (version == 2) {
    report.orderRepaired = RebuildOrder(design, entries, storedPos);
  } else {
    // Version 1 stores no order, so ascending slots make one.
    for (int s = 1; s <= kMaxObjects; ++s)
      if (design.Objects[s].InUse && design.Objects[s].Kind == 'G') AppendGet(design, s);
  }
  // Bytes behind the last record are not looked at.
  return ScreenFileStatus::Loaded;
}
