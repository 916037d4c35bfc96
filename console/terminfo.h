// Questions to the terminfo database, kept apart from the rest of the device
// because <term.h> defines a macro for every capability name.
#pragma once

// The terminal type's entry exists and it can place the cursor anywhere.
enum class TermType { Usable, Unknown, NoCursorAddressing };
TermType CheckTermType(const char* term);

struct OutputCaps;
// The current terminal's (after newterm) output sequences; `colours` says
// how many of its colours to use.
void LoadOutputCaps(OutputCaps& caps, bool lineDrawing);

// The program runs in a tmux pane, whose terminal erases in the current
// background whatever its entry says: TMUX names a live socket, TERM is one
// of the types tmux sets, and no other multiplexer (STY) runs inside it.
bool InsideTmux(const char* term, const char* tmux, const char* sty);
