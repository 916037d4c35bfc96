#pragma once
// Binds every command to its key in the command loop's table.
void BuildKeyTable();
// Start-up, then the command loop (tests call this on the in-memory device).
[[noreturn]] void RunTalvor();
