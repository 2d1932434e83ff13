// musicgen: composes standard MIDI files from note lists.
//
//   musicgen [--info] [--render DIR] --out DIR SOURCE.notes...
//
// Writes DIR/SOURCE.mid for each source. --info prints each piece's length,
// bars and notes per track; --render also plays each piece through the mixer
// (once and a half through, looping) into a WAVE file in the render folder
// and prints its levels, for listening and checking.
#include "notelist.h"
#include "render.h"

#include "platform/files.h"
#include "platform/io_error.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: musicgen [--info] [--render DIR] --out DIR SOURCE.notes...\n");
    return 2;
}

void PrintInfo(const std::string& name, const Piece& piece) {
    uint32_t bars = piece.LengthTicks() / piece.BarTicks();
    double seconds = piece.Seconds();
    std::printf("%s: \"%s\", %d bpm %d/%d, %u bars, %d:%04.1f\n", name.c_str(), piece.title.c_str(), piece.tempo,
                piece.beats, piece.unit, bars, int(seconds) / 60, seconds - 60 * (int(seconds) / 60));
    for (size_t t = 0; t < piece.tracks.size(); ++t) {
        size_t notes = 0;
        for (size_t s : piece.song) notes += piece.sections[s].parts[t].size();
        std::printf("  %-8s program %3d channel %2d: %zu notes\n", piece.tracks[t].name.c_str(), piece.tracks[t].program,
                    piece.tracks[t].channel + 1, notes);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string outDir, renderDir;
    bool info = false;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--info") info = true;
        else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--render" && i + 1 < argc) renderDir = argv[++i];
        else if (a.rfind("--", 0) == 0) return Usage();
        else sources.push_back(a);
    }
    if (outDir.empty() || sources.empty()) return Usage();
    try {
        std::filesystem::create_directories(outDir);
        for (const std::string& source : sources) {
            std::vector<uint8_t> bytes = platform::ReadWholeFile(source);
            Piece piece = ParseNoteList(std::string(bytes.begin(), bytes.end()), source);
            std::vector<uint8_t> midi = ComposeMidi(piece);
            std::string stem = std::filesystem::path(source).stem().string();
            std::string midiPath = (std::filesystem::path(outDir) / (stem + ".mid")).string();
            platform::WriteWholeFile(midiPath, midi.data(), midi.size());
            if (info) PrintInfo(stem, piece);
            if (!renderDir.empty()) {
                std::filesystem::create_directories(renderDir);
                std::string wav = (std::filesystem::path(renderDir) / (stem + ".wav")).string();
                RenderReport r = RenderMidi(midiPath, wav, piece.Seconds() * 1.5);
                std::printf("  rendered %.1f s: peak %.2f, rms %.3f, quietest 2 s %.3f\n", r.seconds, r.peak, r.rms,
                            r.quietestWindow);
            }
        }
    } catch (const NoteListError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "musicgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
