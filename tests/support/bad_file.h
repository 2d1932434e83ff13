#pragma once
// What stands where a file should be and is no good as one, for the tests of
// every reader: a folder, a pipe, an empty file, a file that cannot be read
// and a file of absurd size.
#include <string>

enum class BadFile { Folder, Pipe, Empty, Unreadable, Absurd };

inline constexpr BadFile AllBadFiles[] = {BadFile::Folder, BadFile::Pipe, BadFile::Empty, BadFile::Unreadable,
                                          BadFile::Absurd};

// A word for test names ("Folder", "Pipe", ...).
const char* BadFileName(BadFile kind);

// Puts one at `path` (its folder must exist; nothing may be there yet).
// Unreadable: a file without the right to read it, or, for root (who may
// read anything), a symbolic link that leads to itself. Absurd: 64 GiB that
// take no room on the disk.
void MakeBadFile(const std::string& path, BadFile kind);
