#pragma once
// Level scripts: one statement per line, lowered, ";" starts a comment.
// Lines are if-lines ("if (name = value)"), endif-lines, createobj-lines,
// assignments and header keys (map, mapp, music, tileset, monsterlist, left,
// right, up, down); anything else is ignored. Scripts are members of the
// level archive, read from memory.
#include "archive/stuff.h"
#include "script/variables.h"
#include "world/level_info.h"
#include "world/object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// "maps_n_levels_n_junk.stuff", open for the whole run (the shell opens it).
extern std::unique_ptr<tStuff> LevelArchive;
inline constexpr const char* LevelArchiveName = "maps_n_levels_n_junk.stuff";

// The words of the command line that are not options; a new world adds them
// as the string variables param1, param2, ...
extern std::vector<std::string> CommandLineParams;

// Hooks for the parts that build on the scripts; each does nothing until set.
// A createobj-line, cleaned, with the list whose pending objects it fills
// (set from the start to CreateObjLine).
extern std::function<void(const std::string& line, tobjlist& objects)> CreateObjLineHook;
// A "monsterlist" key naming another list: the loaded kinds are released,
// then the list file is loaded ("Monsters/<name>.mst", already checked).
extern std::function<void()> ResetMonsterListHook;
extern std::function<void(const std::string& listPath)> LoadMonsterListHook;

// Cuts the comment, trims characters up to code 32 at both ends, lowers A..Z.
void CleanLine(std::string& line);

// The bytes of an archive member, read from LevelArchive. A name that is no
// plain file name, a missing archive and a missing member all throw IoError
// "File not found", as an absent file always has, naming the member.
std::vector<uint8_t> ReadLevelMember(const std::string& name);
// Where a member of the level archive is, for errors: "x.map in <archive>".
std::string LevelMemberPlace(const std::string& name);

// Runs the script member fileName: header keys write info, assignments and
// conditions use vars, createobj-lines put objects into the pending list of
// objects. The neighbour names of info are cleared first.
void RunScript(const std::string& fileName, TLevelInfo& info, tvarlist& vars, tobjlist& objects);

// A line holding "=": a header key and, in any case, a variable.
void HeaderLine(const std::string& line, TLevelInfo& info, tvarlist& vars);

// Splits a script's text into lines (LF, CR LF or CR).
std::vector<std::string> ScriptLines(const std::vector<uint8_t>& text);
