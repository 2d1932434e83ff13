/*
 * Runs level scripts from the archive. RunScript reads the member through ReadLevelMember, splits
 * it with ScriptLines, cleans each line and then sends it to the condition test, the object hook
 * or HeaderLine. Lines take effect in order, so a condition sees the variables stored by the lines
 * above it. The level info, variables and object list belong to the caller and are changed in
 * place.
 */
#include "script/level_script.h"

#include "platform/files.h"
#include "platform/io_error.h"
#include "script/create_obj.h"

std::unique_ptr<tStuff> LevelArchive;
std::vector<std::string> CommandLineParams;
std::function<void(const std::string&, tobjlist&)> CreateObjLineHook = CreateObjLine;
std::function<void()> ResetMonsterListHook;
std::function<void(const std::string&)> LoadMonsterListHook;

void CleanLine(std::string& line) {
    // The comment is cut before trimming, so blanks in front of it go as well. The cut takes the
    // first semicolon, even one between quotes.
    if (size_t semi = line.find(';'); semi != std::string::npos) line.erase(semi);
    line = std::string(TrimControl(line));
    for (char& c : line)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::string LevelMemberPlace(const std::string& name) {
    // Falls back to the fixed archive name, since ReadLevelMember also needs a place for its error
    // when no archive is open.
    return ioerr::MemberPlace(LevelArchive ? LevelArchive->FileName() : LevelArchiveName, name);
}

std::vector<uint8_t> ReadLevelMember(const std::string& name) {
    if (!platform::IsPlainFileName(name)) throw IoError(LevelMemberPlace(name), platform::RefusedName(name));
    if (!LevelArchive) throw IoError(LevelMemberPlace(name), ioerr::FileNotFound);
    std::optional<std::vector<uint8_t>> data = LevelArchive->ReadMember(name);
    if (!data) throw IoError(LevelMemberPlace(name), ioerr::FileNotFound);
    return std::move(*data);
}

std::vector<std::string> ScriptLines(const std::vector<uint8_t>& text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;  // a line has begun that no line end has closed yet
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = static_cast<char>(text[i]);
        if (c == '\n' || c == '\r') {
            lines.push_back(std::move(line));
            line.clear();
            open = false;
            // CR LF counts as one line end. Empty lines are kept, so "a", CR LF, CR LF, "b" gives
            // three lines and line numbers stay true to the text; a line end at the very end adds
            // no extra line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
            open = true;
        }
    }
    if (open) lines.push_back(std::move(line));
    return lines;
}

static bool IsIfLine(const std::string& s) { return s.starts_with("if ") || s.starts_with("if("); }
static bool IsCreateObjLine(const std::string& s) {
    return s.starts_with("createobj ") || s.starts_with("createobj(");
}

void RunScript(const std::string& fileName, TLevelInfo& info, tvarlist& vars, tobjlist& objects) {
    // Cleared before the read, so the old neighbours are gone even if reading throws. The other
    // fields keep their values until a key replaces them.
    info.left.clear();
    info.right.clear();
    info.up.clear();
    info.down.clear();
    const std::vector<uint8_t> text = ReadLevelMember(fileName);
    // A false if sets 1, an if inside the skipped block makes it 2 without being tested, and two
    // endif-lines bring it back to 0.
    int depth = 0;  // > 0 while the lines of a false if-block are skipped
    for (std::string& line : ScriptLines(text)) {
        CleanLine(line);
        if (depth > 0) {
            // Blocks nest: every if opens one more, and "endif" anywhere in a
            // line closes one, even inside another word.
            if (IsIfLine(line)) ++depth;
            else if (line.find("endif") != std::string::npos) --depth;
            continue;
        }
        // Tested before the "=" check, because conditions contain "=" too. After a true condition
        // depth stays 0, and the closing endif-line later matches no branch.
        if (IsIfLine(line)) {
            if (!TestCondition(line, vars)) depth = 1;
        } else if (IsCreateObjLine(line)) {
            // Creation lines are also caught before the "=" check, so an argument may hold an
            // assignment.
            if (CreateObjLineHook) CreateObjLineHook(line, objects);
        } else if (line.find('=') != std::string::npos) {
            HeaderLine(line, info, vars);
        }
    }
}

static void ChangeMonsterList(const std::string& name) {
    if (ResetMonsterListHook) ResetMonsterListHook();
    // A list name that could lead out of the Monsters folder is refused.
    const std::string file = name + ".mst";
    std::optional<std::string> path = platform::DataPath("Monsters\\" + file);
    if (!platform::IsPlainFileName(file) || !path) throw IoError("Monsters/" + file, platform::RefusedName(file));
    if (LoadMonsterListHook) LoadMonsterListHook(*path);
}

void HeaderLine(const std::string& line, TLevelInfo& info, tvarlist& vars) {
    tvariable v;
    if (!ParseAssignment(line, v, vars)) return;
    // Header fields take string values; a number or a boolean names no level,
    // map or file, and leaves the field as it was.
    if (v.vtype == VarString) {
        const std::string& s = v.svalue;
        if (v.name == "map" || v.name == "mapp") info.map = s;
        else if (v.name == "right") info.right = s;
        else if (v.name == "left") info.left = s;
        else if (v.name == "up") info.up = s;
        else if (v.name == "down") info.down = s;
        else if (v.name == "music") info.music = s;
        else if (v.name == "tileset") info.tileset = s;
        else if (v.name == "monsterlist" && s != info.monsterlist) {
            // Reached only when the name differs from the current list, so naming the same list
            // again releases and loads nothing.
            info.monsterlist = s;
            ChangeMonsterList(s);
        }
    }
    // Header keys are stored as variables as well, whatever their type, so later conditions can
    // test them.
    StoreVariable(v, vars);
}
