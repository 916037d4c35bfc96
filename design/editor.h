// Start-up and the command loop. The loop runs a key table that the program's
// entry point fills in, so this folder never reaches up into the commands.
#pragma once
#include <cstdint>

using CommandProc = void (*)();
extern CommandProc KeyTable[256];

// The banner's credit line: 19 characters starting with "by ".
extern const char kCreditLine[];

// Every subsystem's state back to its start-up value (start-up, tests).
void InitSubsystems();
// Start-up up to and including the banner's key and the first ClearDesign.
void StartUp();
// The command loop; never returns (the program ends through the quit command).
[[noreturn]] void CommandLoop();

// Commands of this folder.
void QuitProgram();
void NewScreen();
void ShowHelp();
