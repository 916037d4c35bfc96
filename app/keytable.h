#pragma once
// Fills the command loop's table with every command of the program.
void BuildKeyTable();
// Start-up, then the command loop (tests call this on the in-memory device).
[[noreturn]] void RunTalvor();
// The editor as the banner's key leaves it, without showing the banner: fresh
// state, the key table, an empty design (tests and benchmarks).
void StartEditorWithoutBanner();
