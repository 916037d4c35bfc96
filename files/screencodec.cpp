#include "files/screencodec.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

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
  ForEachRecordField(o, version, [&](auto member, int cap) {
    const auto& f = o.*member;
    if constexpr (std::is_same_v<std::decay_t<decltype(f)>, std::string>) PutField(out, f, cap + 1);
    else PutByte(out, f);
  });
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
  ForEachRecordField(o, version, [&](auto member, int cap) {
    auto& f = o.*member;
    using T = std::decay_t<decltype(f)>;
    if constexpr (std::is_same_v<T, std::string>) f = r.Field(cap + 1, cut);
    else if constexpr (std::is_same_v<T, bool>) f = r.Byte() != 0;
    else f = static_cast<T>(r.Byte());
  });
  // The order is rebuilt from the positions once every record is read.
  storedPosition = o.OrderPosition;
  o.OrderPosition = 0;
  switch (o.Kind) {
    case 'B': case 'G': return true;
    case 'S': return o.SayKind == 'S' || o.SayKind == 'V';
    default: return false;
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
  if (order.NextPosition < 1 || order.NextPosition > kMaxObjects + 1) return false;
  const DesignStateT& d = design.State;
  PutByte(bytes, version == 2 ? kSignatureV2 : kSignatureV1);
  for (int v : {d.CurrentSlot, d.CursorRow, d.CursorCol}) PutByte(bytes, v);
  ForEachDesignSetting(d, [&](uint8_t v, int since) {
    if (version >= since) PutByte(bytes, v);
  });
  if (version == 2) {
    PutByte(bytes, order.NextPosition);
    for (int p = 1; p < order.NextPosition; ++p) PutByte(bytes, order.Entries[p]);
  }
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
  ResetDesignModel(design);
  const int version = ScreenFileVersion(bytes);
  if (version == 0) return ScreenFileStatus::NotScreenFile;
  report.version = version;

  Reader r{bytes, 1};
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
  ForEachDesignSetting(d, [&](uint8_t& v, int since) {
    if (version >= since) v = r.Byte();
  });
  std::vector<uint8_t> entries;
  if (version == 2) {
    const int next = r.Byte();
    if (!r.ok) return damaged();
    // The order holds at most 100 GETs; 0 would mean fewer than none.
    if (next < 1 || next > kMaxObjects + 1) return damaged();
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
      o.Kind = ' ';
      ++report.leftOut;
    }
  }

  if (version == 2) {
    report.orderRepaired = RebuildOrder(design, entries, storedPos);
  } else {
    for (int s = 1; s <= kMaxObjects; ++s)
      if (design.Objects[s].InUse && design.Objects[s].Kind == 'G') AppendGet(design, s);
  }
  return ScreenFileStatus::Loaded;
}
