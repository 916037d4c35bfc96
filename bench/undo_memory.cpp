// Memory of the undo steps: 1,000 real commands through the command loop on
// a design of 100 objects (recolour, edit and move, by keys), and the largest
// step there is, a load that replaces one full design by another (also with
// every string at its capacity). Prints the bytes the step records and their
// buffers take (the allocator's own overhead not counted) and fails above the
// limits.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/keytable.h"
#include "console/device.h"
#include "console/keys.h"
#include "design/editor.h"
#include "design/history.h"
#include "design/model.h"
#include "design/render.h"
#include "files/screencodec.h"

namespace {

using Keys = std::vector<KeyCode>;

void Add(Keys& k, std::initializer_list<KeyCode> more) {
  for (KeyCode c : more) k.push_back(c);
}
void Add(Keys& k, const std::string& text) {
  for (char c : text) k.push_back(static_cast<unsigned char>(c));
}
void GoTo(Keys& k, int row, int col) {
  Add(k, {key::PgUp, key::Home});
  for (int r = 1; r < row; ++r) k.push_back(key::Down);
  for (int c = 1; c < col; ++c) k.push_back(key::Right);
}

void Run(const Keys& keys) {
  MemoryDeviceSetScript(keys.data(), static_cast<int>(keys.size()));
  try {
    CommandLoop();
  } catch (const ScriptEnded&) {
  }
}

bool heavy = false;  // every string at its capacity

std::string Filled(const std::string& s, int cap) {
  return heavy ? (s + std::string(static_cast<size_t>(cap), '.')).substr(0, static_cast<size_t>(cap)) : s;
}

void Place(int slot, char kind, int row, int col, const std::string& name, int width, int colour) {
  ScreenObject& o = ObjectTable[slot];
  o = ScreenObject{};
  o.InUse = true;
  o.Kind = kind;
  o.Top = o.Bottom = static_cast<uint8_t>(row);
  o.Left = static_cast<uint8_t>(col);
  o.Right = static_cast<uint8_t>(col + width - 1);
  o.Foreground = static_cast<uint8_t>(colour);
  if (kind == 'S') {
    o.SayKind = 'S';
    o.Text = Filled(name, kTextCap);
  } else {
    o.DataType = 'C';
    o.VarName = Filled(name, kVarNameCap);
    o.Picture = Filled("@!", kPictureCap);
    o.Valid = Filled("!EMPTY(" + name + ")", kValidCap);
    o.Prefield = Filled("", kPrefieldCap);
    o.Range = Filled("", kRangeCap);
    o.DisplayLength = static_cast<uint8_t>(width);
  }
  RegisterObject(slot);
  if (kind == 'G') AppendGet(slot);
}

// 25 rows of a label and a GET twice over: 100 objects, 50 of them GETs.
void FullDesign(int variant) {
  ResetDesignModel();
  int slot = 0;
  for (int row = 1; row <= 25; ++row)
    for (int half = 0; half < 2; ++half) {
      const std::string n = std::to_string(row * 2 + half);
      Place(++slot, 'S', row, 1 + half * 40, (variant ? "Field " : "Label ") + n + ":", 9, 7);
      Place(++slot, 'G', row, 12 + half * 40, (variant ? "FIELD" : "NAME") + n, 10, 3);
    }
  RedrawDesign();
}

struct Figures {
  int steps;
  size_t bytes;
};

Figures TypicalSteps() {
  StartEditorWithoutBanner();
  FullDesign(0);
  ResetHistory();
  for (int i = 0; i < kUndoSteps; ++i) {
    const int row = i % 25 + 1, pass = i / 25;
    Keys k;
    switch (pass % 3) {
      case 0:  // the label's colours
        GoTo(k, row, 1);
        Add(k, {key::AltK});
        Add(k, std::to_string(pass % 15 + 1));
        Add(k, {key::Enter, '1', key::Enter, 'Y', key::Enter});
        break;
      case 1: {  // the label's text
        GoTo(k, row, 1);
        char text[16];
        std::snprintf(text, sizeof text, "Name %03d:", i % 1000);
        Add(k, {key::AltE});
        Add(k, text);
        Add(k, {key::Enter});
        break;
      }
      default: {  // the GET one column right, and back the next time
        const bool right = (pass / 3) % 2 == 0;
        GoTo(k, row, right ? 12 : 13);
        Add(k, {key::AltM, ' ', right ? key::Right : key::Left, key::Enter});
        break;
      }
    }
    Run(k);
  }
  return {HistorySteps(), HistoryBytes()};
}

Figures LoadSteps(const std::string& dir) {
  for (int variant : {0, 1}) {
    FullDesign(variant);
    std::string bytes;
    EncodeScreenFile(TheDesign, 2, bytes);
    FILE* f = std::fopen((dir + "/" + std::to_string(variant) + ".dat").c_str(), "wb");
    if (!f) return {0, 0};
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  StartEditorWithoutBanner();
  for (int i = 0; i < kUndoSteps; ++i) {
    Keys k = {key::AltL};
    Add(k, dir + "/" + std::to_string(i % 2) + ".dat");
    Add(k, {key::Enter});
    Run(k);
  }
  return {HistorySteps(), HistoryBytes()};
}
}  // namespace

int main() {
  UseDevice(&MemoryDevice);
  char tmpl[] = "/tmp/talvor-bench-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) return 1;

  const Figures typical = TypicalSteps();
  const Figures loads = LoadSteps(dir);
  heavy = true;
  const Figures heavyLoads = LoadSteps(dir);
  std::string heavyDesign;
  EncodeScreenFile(TheDesign, 2, heavyDesign);
  for (const char* n : {"0.dat", "1.dat"}) unlink((std::string(dir) + "/" + n).c_str());
  rmdir(dir);

  heavy = false;
  FullDesign(0);
  std::string design;
  EncodeScreenFile(TheDesign, 2, design);
  std::printf("design of 100 objects: %zu bytes as a screen file\n", design.size());
  std::printf("1,000 commands (recolour, edit, move): %d steps, %zu bytes, %.0f bytes a step\n",
              typical.steps, typical.bytes, static_cast<double>(typical.bytes) / typical.steps);
  std::printf("1,000 loads of a full design over another: %d steps, %zu bytes, %.0f bytes a step\n",
              loads.steps, loads.bytes, static_cast<double>(loads.bytes) / loads.steps);

  std::printf("1,000 loads, every string of both designs full: %d steps, %zu bytes, %.0f bytes a step\n",
              heavyLoads.steps, heavyLoads.bytes,
              static_cast<double>(heavyLoads.bytes) / heavyLoads.steps);

  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  std::printf("peak resident size of the whole run: %ld KiB\n", ru.ru_maxrss);

  // Limits: ordinary editing stays well under a megabyte for all 1,000 steps;
  // no step, not even a whole design replaced, takes more than two designs.
  bool ok = true;
  if (typical.steps != kUndoSteps || loads.steps != kUndoSteps || heavyLoads.steps != kUndoSteps) {
    std::printf("FAIL: every command should have been one step\n");
    ok = false;
  }
  if (typical.bytes > 1024 * 1024) {
    std::printf("FAIL: ordinary steps above 1 MiB\n");
    ok = false;
  }
  if (loads.bytes / kUndoSteps > 2 * design.size() ||
      heavyLoads.bytes / kUndoSteps > 2 * heavyDesign.size()) {
    std::printf("FAIL: a load step above two designs\n");
    ok = false;
  }
  return ok ? 0 : 1;
}
