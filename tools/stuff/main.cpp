// stuff: lists, packs and extracts ".stuff" archives.
//
//   stuff list ARCHIVE                  size, offset and name of every member
//   stuff pack ARCHIVE FILE...          a new archive of the files (a folder adds
//                                       every file in it), named by their file names
//   stuff extract ARCHIVE MEMBER [TO]   the member into TO (a file, or a folder to
//                                       put it in), or into the current folder
//
// Member names that are not plain file names are refused wherever they would
// become a path, so no archive can make us write outside the target folder.
#include "archive/stuff.h"
#include "archive/stuff_writer.h"
#include "platform/files.h"
#include "platform/io_error.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Failed = 1;
constexpr int BadUsage = 2;

int Usage() {
    std::fprintf(stderr, "usage: stuff list ARCHIVE\n"
                         "       stuff pack ARCHIVE FILE...\n"
                         "       stuff extract ARCHIVE MEMBER [TO]\n");
    return BadUsage;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "stuff: %s\n", message.c_str());
    return Failed;
}

// The archive, or none after saying why.
std::unique_ptr<tStuff> OpenArchive(const std::string& path) {
    std::unique_ptr<tStuff> stuff = tStuff::Open(path);
    if (!stuff) Fail(path + ": not a .stuff archive");
    return stuff;
}

int List(const std::string& archive) {
    auto stuff = OpenArchive(archive);
    if (!stuff) return Failed;
    for (const TStuffEntry& e : stuff->Entries())
        std::printf("%10d %10d  %s\n", e.Size, e.Offset, e.NameString().c_str());
    return 0;
}

// The files to pack: each FILE, or every regular file of a folder, by name.
bool Inputs(const std::vector<std::string>& args, std::vector<fs::path>& out) {
    for (const std::string& arg : args) {
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            std::vector<fs::path> files;
            for (const fs::directory_entry& e : fs::directory_iterator(arg, ec))
                if (e.is_regular_file()) files.push_back(e.path());
            std::sort(files.begin(), files.end());
            out.insert(out.end(), files.begin(), files.end());
        } else if (fs::is_regular_file(arg, ec)) {
            out.emplace_back(arg);
        } else {
            Fail(arg + ": " + ioerr::FileNotFound);
            return false;
        }
    }
    return true;
}

int Pack(const std::string& archive, const std::vector<std::string>& args) {
    std::vector<fs::path> files;
    if (!Inputs(args, files)) return Failed;
    std::vector<StuffMember> members;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        if (!platform::IsPlainFileName(name)) return Fail(file.string() + ": not a plain file name");
        if (name.size() > StuffNameSize)
            return Fail(file.string() + ": the name is longer than " + std::to_string(StuffNameSize) +
                        " bytes");
        for (const StuffMember& m : members)
            if (StuffNamesEqual(m.name, name))
                return Fail(file.string() + ": a member named \"" + m.name + "\" is already packed");
        members.push_back({name, platform::ReadWholeFile(file.string())});
    }
    WriteStuff(archive, members);
    return 0;
}

// The stored name of the member that a lookup of name finds (the first match).
const TStuffEntry* Lookup(const tStuff& stuff, const std::string& name) {
    for (const TStuffEntry& e : stuff.Entries())
        if (StuffNamesEqual(e.NameString(), name)) return &e;
    return nullptr;
}

int Extract(const std::string& archive, const std::string& member, const std::string* to) {
    auto stuff = OpenArchive(archive);
    if (!stuff) return Failed;
    const TStuffEntry* entry = Lookup(*stuff, member);
    if (!entry) return Fail("no member \"" + member + "\" in " + archive);
    std::error_code ec;
    std::string target;
    if (to && !fs::is_directory(*to, ec)) {
        target = *to; // a file name the user chose
    } else {
        // The member's stored name becomes the file name: it must stay in the folder.
        const std::string name = entry->NameString();
        if (!platform::IsPlainFileName(name))
            return Fail("refusing to write member \"" + name + "\" outside the target folder");
        target = to ? (fs::path(*to) / name).string() : name;
    }
    stuff->ExtractMember(member, target);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) return Usage();
    const std::string& command = args[0];
    try {
        if (command == "list" && args.size() == 2) return List(args[1]);
        if (command == "pack" && args.size() >= 3) return Pack(args[1], {args.begin() + 2, args.end()});
        if (command == "extract" && (args.size() == 3 || args.size() == 4))
            return Extract(args[1], args[2], args.size() == 4 ? &args[3] : nullptr);
    } catch (const IoError& e) {
        return Fail(args[1] + ": " + e.what());
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    return Usage();
}
