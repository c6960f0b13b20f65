// Starting other programs: the kit's samples by name, and "notepad.exe
// FILE", which stands for the user's editor.
#ifndef UI_LAUNCH_H
#define UI_LAUNCH_H

#include <string>
#include <vector>

namespace ui {

// The program and arguments a command line stands for: its first word
// without directories and without ".exe" (case ignored) names a program of
// the kit's bin/ (beside the running program, else $QUARNDIR/bin); "notepad"
// becomes $VISUAL, else $EDITOR, else $PAGER, else "less". Empty, with a
// reason in *error, when the program cannot be found.
std::vector<std::string> resolve_command(const std::string& command_line, std::string* error);

// Starts argv in a new tmux window when running inside tmux, and returns at
// once; otherwise the program takes the terminal until it ends (run_here is
// called with it, so the caller can give the terminal up and take it back).
// 0 when started, -1 when it could not be.
int launch(const std::vector<std::string>& argv, void (*run_here)(bool before, void* arg),
           void* arg);

} // namespace ui

#endif
