#pragma once
// What the program gets from the system it was started by: its words and a
// console to print to.
#include <string>
#include <vector>

namespace platform {

// The words after the program's name, in UTF-8 (on Windows read again from
// the wide command line, since argv is in the local code page).
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A windowed program on Windows has no console of its own; started from one,
// it prints there (--help, errors, headless runs) unless its output already
// goes to a file or a pipe. Elsewhere nothing to do.
void ConnectToConsole();

} // namespace platform
