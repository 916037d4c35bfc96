// Start-up, the command table and the command loop. The loop runs the table
// that the program's entry point fills in, so this folder never reaches up
// into the commands.
#pragma once
#include <cstdint>
#include <vector>

#include "console/keys.h"

using CommandProc = void (*)();

// Where an entry stands on the F1 screen (1-based row and column) and what it
// says there; row 0 puts the command on the page of further commands instead.
struct HelpSpot {
  int row = 0;
  int col = 0;
  const char* text = nullptr;
};

// What a command does with the objects selected (F3) before it.
enum class OnSelection : uint8_t {
  Drops,   // draws them in their own colours again and forgets them first
  Keeps,   // leaves the selection standing (moving, help, facts, the trial run)
  ActsOn,  // works on the selected objects as a group, if any are
};

// One command of the loop. `name` and `words` are how the README, the manual
// page and the further-commands page write the key and what it does.
struct Command {
  KeyCode key;
  const char* name;
  CommandProc run;
  const char* words;
  HelpSpot f1;
  OnSelection selection = OnSelection::Drops;
};

// Every key of the command loop, cursor keys included; filled in by app/.
extern std::vector<Command> Commands;
// The row of a key, nullptr when the loop ignores it.
const Command* FindCommand(KeyCode k);
// Runs the key's command; false when there is none.
bool RunCommandKey(KeyCode k);
// The command loop runs this key's command next, as if it had been pressed
// once the present command has ended (the command list's choice).
void RunCommandLater(KeyCode k);

// The banner's credit line: 19 characters starting with "by ".
extern const char kCreditLine[];

// Every subsystem's state back to its start-up value (start-up, tests).
void InitSubsystems();
// Start-up up to and including the banner's key and the first ClearDesign.
void StartUp();
// How long after Esc a letter still counts as Alt with it.
constexpr int kEscPrefixMs = 1500;
// The command loop; never returns (the program ends through the quit command).
[[noreturn]] void CommandLoop();

// Commands of this folder.
void QuitProgram();
void NewScreen();
void ShowHelp();
void ShowMoreHelp();
void ShowCommandList();
