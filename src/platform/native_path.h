#pragma once
// The game keeps every path as a UTF-8 string. These turn one into what the
// system's file functions take, so that a folder named with letters beyond
// ASCII works wherever the game is put (Windows' narrow file functions would
// read the bytes in the local code page instead).
#include <cstdio>
#include <filesystem>
#include <string>

namespace platform {

std::filesystem::path NativePath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

// fopen with a UTF-8 name.
std::FILE* OpenFile(const std::string& utf8, const char* mode);
// A new file for writing in binary; nothing (errno EEXIST) when the name is
// taken.
std::FILE* CreateNewFile(const std::string& utf8);
// Gives `from` the name `to`, replacing what had it, in one step.
bool MoveOverFile(const std::string& from, const std::string& to);

// Positions in files of any size (long is 32 bits on Windows).
int SeekFile(std::FILE* f, int64_t position);
int64_t TellFile(std::FILE* f);

} // namespace platform
