// Long random key streams through the whole editor, with the design and the
// screen checked against each other after every command.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>

#include "console/device.h"
#include "console/mouse.h"
#include "app/keytable.h"
#include "design/editor.h"
#include "design/history.h"
#include "design/model.h"
#include "design/selection.h"
#include "dialogs/fieldedit.h"
#include "fixture.h"
#include "harness.h"

namespace {
constexpr size_t kMaxCommands = 128;
CommandProc original[kMaxCommands];
std::string problem;
long commands = 0;
long stepsTaken = 0;  // undo and redo keys that found a step
int mostObjects = 0;
bool madeKind[128];
long groupCommands = 0;  // Alt-M/R/D/K run while a selection stood

bool SayOrGet(int slot) {
  return slot && (ObjectTable[slot].Kind == 'S' || ObjectTable[slot].Kind == 'G');
}

void Verify(KeyCode k, int editedSlot) {
  std::string p = CheckModelInvariants();
  if (p.empty()) p = fx::EditorStateProblem();
  if (p.empty()) {
    if (k == key::AltE && LastExitKey == key::Esc && SayOrGet(editedSlot)) {
      // A cancelled edit keeps what was typed in the record but does not redraw
      // it: only that object's cells may show the old definition. Afterwards
      // the screen is brought up to date so later checks stay exact.
      const ScreenObject& o = ObjectTable[editedSlot];
      p = fx::ScreenVsRedraw(
          [&](int c, int r) { return r == o.Top && c >= o.Left && c <= o.Right; });
      RedrawDesign();
    } else {
      p = fx::ScreenVsRedraw();
    }
  }
  if (!p.empty()) {
    problem = "after command key " + KeyName(k) + " (command " + std::to_string(commands) +
              "): " + p + "\n" + ScreenDump();
    throw ScriptEnded{};  // stops the run where it went wrong
  }
  int inUse = ObjectsInUse();
  mostObjects = std::max(mostObjects, inUse);
  for (int s = 1; s <= kMaxObjects; ++s)
    if (ObjectTable[s].InUse) madeKind[static_cast<unsigned char>(ObjectTable[s].Kind)] = true;
}

bool IsUndoKey(KeyCode k) { return k == key::AltU || k == key::CtrlZ; }
bool IsRedoKey(KeyCode k) { return k == key::AltY || k == key::CtrlY; }

// A step undone and redone (or redone and undone) leaves the design as it was;
// the step is then taken again, so the stream goes on as typed.
void CheckStepReturns(KeyCode k, const fx::Snapshot& before) {
  ++stepsTaken;
  const bool back = IsUndoKey(k) ? RedoStep() : UndoStep();
  std::string p = back ? fx::DesignDiff(before) : "the opposite step is missing";
  if (p.empty() && DesignSettings(Design) != DesignSettings(before.design))
    p = "colours or coordinates not as before";
  if (!p.empty()) {
    problem = "undo/redo key " + std::to_string(k) + " (command " + std::to_string(commands) +
              ") does not return: " + p;
    throw ScriptEnded{};
  }
  IsUndoKey(k) ? UndoStep() : RedoStep();
}

template <size_t I>
void Checked() {
  const KeyCode k = Commands[I].key;
  int edited = k == key::AltE ? ObjectAt(Design.CursorRow, Design.CursorCol) : 0;
  const bool group = SelectionStands() && Commands[I].selection == OnSelection::ActsOn;
  // Selecting and dropping are views of the design: they must leave it alone.
  const bool view = k == key::F3 || k == key::Esc;
  const bool stepKey = IsUndoKey(k) || IsRedoKey(k);
  const int undoable = UndoableSteps();
  fx::Snapshot before;
  if (view || stepKey) before = fx::Snap();
  original[I]();
  ++commands;
  groupCommands += group ? 1 : 0;
  if (view && problem.empty()) {
    const std::string d = fx::DesignDiff(before);
    if (!d.empty()) {
      problem = "key " + std::to_string(k) + " changed the design: " + d;
      throw ScriptEnded{};
    }
  }
  Verify(k, edited);
  if (stepKey && UndoableSteps() != undoable) {
    CheckStepReturns(k, before);
    Verify(k, 0);
  }
}

bool IsCursorKey(KeyCode k);

// Every command but the cursor keys is checked after it ran.
template <size_t... I>
void WrapCommands(std::index_sequence<I...>) {
  ASSERT_LE(Commands.size(), kMaxCommands);
  ((I < Commands.size() && Commands[I].run && !IsCursorKey(Commands[I].key)
        ? (original[I] = Commands[I].run, Commands[I].run = &Checked<I>)
        : nullptr),
   ...);
}

// Every command of the table is in the stream; those that read or write files
// work in the test's own folder. The ones that throw the design away (Alt-N,
// and Alt-Q, which ends a run) and the saves (each waits for the disk) come
// more rarely.
const KeyCode kRare[] = {key::AltN, key::AltQ, key::AltF, key::AltX, key::CtrlS};
const KeyCode kCursor[] = {key::Up,  key::Down,  key::Left, key::Right, key::Home,
                           key::End, key::PgUp,  key::PgDn, key::Tab,   key::BackTab};
template <class Set>
bool In(const Set& set, KeyCode k) { return std::find(std::begin(set), std::end(set), k) != std::end(set); }
bool IsCursorKey(KeyCode k) { return In(kCursor, k); }
std::vector<KeyCode> TableCommands() {
  BuildKeyTable();
  std::vector<KeyCode> keys;
  for (const Command& c : Commands)
    if (!IsCursorKey(c.key) && !In(kRare, c.key)) keys.push_back(c.key);
  return keys;
}
// Answers to the prompts (box kinds, literal or variable, yes and no...).
const char kLetters[] = "SVBCDILNRsvcnrXAZq ";
const uint8_t kEditing[] = {key::Backspace, key::Del, key::Ins, key::CtrlY, key::CtrlHome,
                            key::CtrlEnd};

std::vector<KeyCode> RandomKeys(uint32_t seed, int count) {
  static const std::vector<KeyCode> kCommands = TableCommands();
  std::mt19937 rng(seed);
  auto pick = [&](const auto& set) {
    return set[std::uniform_int_distribution<size_t>(0, std::size(set) - 1)(rng)];
  };
  std::vector<KeyCode> keys;
  while (static_cast<int>(keys.size()) < count) {
    int r = std::uniform_int_distribution<int>(0, 999)(rng);
    if (r < 70) keys.push_back(pick(kCommands));
    else if (r < 73) keys.push_back(pick(kRare));
    else if (r < 380) keys.push_back(pick(kCursor));
    else if (r < 540) keys.push_back(key::Enter);
    else if (r < 580) keys.push_back(key::Esc);
    else if (r < 660) keys.push_back(static_cast<uint8_t>("YNyn"[r % 4]));
    else if (r < 820) keys.push_back(static_cast<uint8_t>(kLetters[r % (sizeof kLetters - 1)]));
    else if (r < 970) keys.push_back(static_cast<uint8_t>('0' + r % 10));
    else keys.push_back(pick(kEditing));
  }
  return keys;
}
// Clicks and drags with either button here and there in the stream (some off
// the design), each before the key at its index.
std::vector<MouseAt> RandomMouse(uint32_t seed, int keyCount) {
  std::mt19937 rng(seed * 7919u);
  auto upTo = [&](int n) { return std::uniform_int_distribution<int>(1, n)(rng); };
  std::vector<MouseAt> mice;
  long long ms = 0;
  for (int at = 0; at < keyCount; ++at) {
    if (upTo(100) > 2) continue;
    const int button = upTo(3) == 3 ? 3 : 1;
    int col = upTo(84), row = upTo(27);
    ms += upTo(600);
    mice.push_back({at, MouseEvent::Press, button, col, row, ms});
    if (upTo(2) == 1) {
      col = upTo(84);
      row = upTo(27);
      mice.push_back({at, MouseEvent::Drag, button, col, row, ms});
    }
    mice.push_back({at, MouseEvent::Release, button, col, row, ms});
  }
  return mice;
}
}  // namespace

TEST(RandomKeys, DesignAndScreenStayConsistentAfterEveryCommand) {
  const char* many = std::getenv("TALVOR_RANDOM_SEEDS");  // more seeds on request
  const uint32_t seeds = many ? static_cast<uint32_t>(std::atoi(many)) : 5u;
  groupCommands = 0;
  for (uint32_t seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    problem.clear();
    commands = 0;
    stepsTaken = 0;
    mostObjects = 0;
    std::fill(std::begin(madeKind), std::end(madeKind), false);
    const std::vector<KeyCode> keys = RandomKeys(seed, 30000);
    const std::vector<MouseAt> mice = RandomMouse(seed, 30000);
    size_t from = 0;
    int runs = 0;
    while (from < keys.size() && problem.empty()) {
      FreshEditor();
      WrapCommands(std::make_index_sequence<kMaxCommands>());
      ++runs;
      std::vector<MouseAt> rest;
      for (MouseAt m : mice)
        if (m.beforeKey >= static_cast<int>(from)) {
          m.beforeKey -= static_cast<int>(from);
          rest.push_back(m);
        }
      Outcome out = RunMoreWithMouse(
          std::vector<KeyCode>(keys.begin() + static_cast<long>(from), keys.end()), rest);
      // Alt-Q answered Y ends a run; the rest of the stream goes to a new one.
      size_t used = keys.size() - from - static_cast<size_t>(MemoryDeviceKeysLeft());
      from += std::max<size_t>(used, 1);
      if (out.kind != Outcome::Exited) break;
    }
    EXPECT_TRUE(problem.empty()) << problem;
    // The stream has to have done real work for the checks to mean anything.
    EXPECT_GT(commands, 1000);
    EXPECT_GE(mostObjects, 5);
    EXPECT_GT(stepsTaken, 20);
    EXPECT_TRUE(madeKind[int('B')] && madeKind[int('S')] && madeKind[int('G')]);
    std::printf("seed %u: %ld commands, %ld undone or redone, %d runs, at most %d objects\n", seed,
                commands, stepsTaken, runs, mostObjects);
  }
  std::printf("%ld group commands\n", groupCommands);
  EXPECT_GT(groupCommands, 0);
}
