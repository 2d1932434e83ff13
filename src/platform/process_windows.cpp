/*
 * Supplies the Windows side of program start: the command line as UTF-8 words, and standard output
 * tied to the console of the parent process.
 */
#include "platform/process.h"

#include <cstdio>

#include <windows.h>
#include <shellapi.h>

namespace platform {

namespace {

std::string ToUtf8(const wchar_t* text) {
    // With a length of -1 the size includes the terminating zero: "abc" gives 4, an empty text 1,
    // a failure 0.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();  // the terminating zero
    return out;
}

bool Usable(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

} // namespace

std::vector<std::string> ProgramArguments(int, char**) {
    std::vector<std::string> words;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return words;
    // Starts at 1 because word 0 is the program's name.
    for (int i = 1; i < count; ++i) words.push_back(ToUtf8(wide[i]));
    // The words and their pointers are one block, freed once they are copied.
    LocalFree(wide);
    return words;
}

void ConnectToConsole() {
    const bool out = Usable(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool err = Usable(GetStdHandle(STD_ERROR_HANDLE));
    if (out && err) return;  // already going somewhere: a file, a pipe, a console
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from the desktop
    SetConsoleOutputCP(CP_UTF8);
    // Only the stream without a usable handle is reopened, so a redirected one keeps its target.
    if (!out) std::freopen("CONOUT$", "w", stdout);
    if (!err) std::freopen("CONOUT$", "w", stderr);
}

} // namespace platform
