#pragma once
// Binds every command to its key in the command loop's table.
void BuildKeyTable();
// Start-up, then the command loop (tests call this on the in-memory device).
[[noreturn]] void RunTalvor();
// The editor as the banner's key leaves it, without showing the banner: fresh
// state, the key table, an empty design (tests and benchmarks).
void StartEditorWithoutBanner();
