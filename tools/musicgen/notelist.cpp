/*
 * Reads a piece of music from lines of text and turns it into the bytes of a MIDI file. The parser
 * handles one line at a time: its first word is a keyword, a track property or, within a section,
 * the name of a track whose notes follow. Note text is cut into tokens, its repeated groups are
 * written out, and the resulting notes are appended to the newest section. Each section is checked
 * for length once its lines are over. ComposeMidi then walks the sections in song order and shifts
 * their notes to their place in the whole piece.
 */
#include "notelist.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <sstream>

namespace {

struct Token {
    enum Kind { Word, Bar, ChordOpen, ChordClose, GroupOpen, GroupClose } kind = Word;
    std::string text;  // the word; for ChordClose the duration suffix; for GroupClose the count
};

// Good for one text only: the line number, the piece and the track states build up while reading
// and are not reset.
class Parser {
public:
    Parser(const std::string& fileName) : file_(fileName) {}

    // Uses the line being read, so line_ must be right before any check that can fail. It does not
    // return, which is why callers go on without handling the bad case.
    [[noreturn]] void Fail(const std::string& message) const {
        throw NoteListError(file_ + ":" + std::to_string(line_) + ": " + message);
    }

    Piece Parse(const std::string& text);

private:
    // Decides how a line is read when its first word is not a keyword: as a property, as notes, or
    // as an error.
    enum class Mode { Top, Track, Section };

    // What carries on from note to note, per track.
    struct TrackState {
        // Starts as a quarter note and is not reset between sections, so a section's first note
        // without a duration takes the last one used by that track.
        uint32_t duration = TicksPerQuarter;
        int octave = 4;
        int velocity = 90;
        uint32_t position = 0;  // within the section being read
        uint32_t lastBar = 0;
        // Indices rather than pointers, because the note list may move as it grows. They belong to
        // the current section and are cleared when a new one starts.
        std::vector<size_t> lastNotes;  // indices of the notes a ~ extends
    };

    std::vector<Token> Tokenize(const std::string& s) const;
    std::vector<Token> Expand(const std::vector<Token>& tokens) const;
    void SectionLine(const std::string& trackName, const std::string& rest);
    void FinishSection();
    void TrackProperty(const std::string& key, std::istringstream& in);
    int Number(const std::string& word, int low, int high) const;
    uint32_t Duration(const std::string& suffix, uint32_t current) const;
    int Pitch(const std::string& word, const TrackDef& track, TrackState& st) const;
    int Drum(const std::string& word) const;

    std::string file_;
    int line_ = 0;
    Piece piece_;
    Mode mode_ = Mode::Top;
    // Where the current section began, so that errors about its length point there and not at the
    // line that ended it.
    int sectionLine_ = 0;

    // Runs parallel to piece_.tracks: the two grow together and share their index.
    std::vector<TrackState> states_;
};

// A comment runs from a '#' that begins a word to the end of the line (a '#'
// inside a word is a sharp: f#5).
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    return line;
}

std::string Lower(std::string s) {
    // Taking each character as unsigned keeps bytes above 127 from reaching tolower as negative
    // numbers, which it does not allow.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Splits a word into its name and the ":duration" suffix.
void SplitDuration(const std::string& word, std::string& name, std::string& suffix) {
    size_t colon = word.find(':');
    // Without a colon the position is npos and substr gives the whole word.
    name = word.substr(0, colon);
    suffix = colon == std::string::npos ? "" : word.substr(colon + 1);
}

// The names are in lower case, and Drum lowers its word before looking here.
const std::map<std::string, int>& DrumKeys() {
    static const std::map<std::string, int> keys = {
        {"bd", 36}, {"rs", 37}, {"sd", 38}, {"cp", 39}, {"ft", 41}, {"hh", 42}, {"lt", 45}, {"ph", 44},
        {"oh", 46}, {"mt", 47}, {"cr", 49}, {"ht", 50}, {"rd", 51}, {"rb", 53}, {"tb", 54}, {"cb", 56},
        {"sh", 70}, {"tri", 81},
    };
    return keys;
}

std::vector<Token> Parser::Tokenize(const std::string& s) const {
    std::vector<Token> out;
    size_t i = 0;
    // Reads from the given position up to a blank, bracket or bar sign and leaves the position
    // there. Thus "c|d" gives three tokens even without blanks.
    auto suffix = [&](size_t& at) {
        size_t start = at;
        while (at < s.size() && !std::isspace(static_cast<unsigned char>(s[at])) && !std::strchr("[]()|", s[at])) ++at;
        return s.substr(start, at - start);
    };
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '|') {
            out.push_back({Token::Bar, ""});
            ++i;
        } else if (c == '[') {
            out.push_back({Token::ChordOpen, ""});
            ++i;
        } else if (c == ']') {
            ++i;
            std::string rest = suffix(i);
            if (!rest.empty() && rest[0] != ':') Fail("after ']' only a duration may follow, not '" + rest + "'");
            out.push_back({Token::ChordClose, rest.empty() ? "" : rest.substr(1)});
        } else if (c == '(') {
            out.push_back({Token::GroupOpen, ""});
            ++i;
        } else if (c == ')') {
            ++i;
            std::string rest = suffix(i);
            // At least one character must follow the x; whether it is a number is checked later,
            // in Expand.
            if (rest.size() < 2 || rest[0] != 'x') Fail("a group needs a repeat count: ')x2'");
            out.push_back({Token::GroupClose, rest.substr(1)});
        } else {
            out.push_back({Token::Word, suffix(i)});
        }
    }
    return out;
}

// Writes out repeated groups, with one list on the stack for each group still open and the
// finished result at the bottom. "(a (b)x2)x3" closes the inner group first, giving a b b, and
// then repeats that three times. Bar signs and chords inside a group are repeated with it.
std::vector<Token> Parser::Expand(const std::vector<Token>& tokens) const {
    std::vector<std::vector<Token>> stack(1);
    for (const Token& t : tokens) {
        if (t.kind == Token::GroupOpen) {
            stack.emplace_back();
        } else if (t.kind == Token::GroupClose) {
            // The bottom list belongs to no group, so a closing sign needs at least two lists.
            if (stack.size() < 2) Fail("')' without '('");
            int count = Number(t.text, 1, 64);
            // Moved out before the pop, which destroys the list; after the pop, back() is the
            // enclosing group that receives the copies.
            std::vector<Token> group = std::move(stack.back());
            stack.pop_back();
            for (int n = 0; n < count; ++n) stack.back().insert(stack.back().end(), group.begin(), group.end());
        } else {
            stack.back().push_back(t);
        }
    }
    if (stack.size() != 1) Fail("'(' without ')'");
    return stack[0];
}

// Reads a whole word as a number within the given limits, both included. Text that is no number
// and a value too large for an int both make stoi throw and end in the same message.
int Parser::Number(const std::string& word, int low, int high) const {
    size_t used = 0;
    int v = 0;
    try {
        v = std::stoi(word, &used);
    } catch (...) {
        Fail("'" + word + "' is not a number");
    }
    // stoi stops at the first character it cannot use, so "12a" would otherwise pass as 12.
    if (used != word.size()) Fail("'" + word + "' is not a number");
    if (v < low || v > high) Fail(word + " is out of range " + std::to_string(low) + " to " + std::to_string(high));
    return v;
}

// Turns the text after a colon into ticks; an empty one keeps the current duration. "4." is a
// quarter and a half, "4.." a quarter and three quarters of one, and "8t" two thirds of an eighth,
// so that three of them fill a quarter.
uint32_t Parser::Duration(const std::string& suffix, uint32_t current) const {
    if (suffix.empty()) return current;
    size_t i = 0;
    while (i < suffix.size() && std::isdigit(static_cast<unsigned char>(suffix[i]))) ++i;
    int n = Number(suffix.substr(0, i), 1, 64);
    // Only a power of two has no bit in common with the number below it: 8 & 7 is 0, but 12 & 11
    // is 8.
    if (n & (n - 1)) Fail("duration :" + suffix + " is not 1, 2, 4, 8, 16, 32 or 64");
    uint32_t ticks = 4u * TicksPerQuarter / uint32_t(n);
    uint32_t add = ticks;
    for (; i < suffix.size(); ++i) {
        // Each dot adds half of what the dot before it added, the first one half of the plain
        // note.
        if (suffix[i] == '.') {
            add /= 2;
            ticks += add;
        } else if (suffix[i] == 't') {
            ticks = ticks * 2 / 3;
        } else {
            Fail("bad duration :" + suffix);
        }
    }
    return ticks;
}

// Gives the MIDI key of a note name, and remembers a written octave for the track's later notes.
// "f#5" is 5 + 1 + 12 * 6 = 78 before transposing, and c in octave 4 is 60. Only the first letter
// names the note, so "bb3" is b flat: 11 - 1 + 12 * 4 = 58.
int Parser::Pitch(const std::string& word, const TrackDef& track, TrackState& st) const {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    // An empty name, as in a lone ":4", reads as a null character here and is turned down too.
    if (letter < 'a' || letter > 'g') Fail("'" + word + "' is not a note");
    int key = steps[letter - 'a'];
    size_t i = 1;
    for (; i < word.size() && (word[i] == '#' || word[i] == 'b'); ++i) key += word[i] == '#' ? 1 : -1;
    // What is left after the sharps and flats must be the octave alone, so anything else fails as
    // a bad number.
    if (i < word.size()) st.octave = Number(word.substr(i), 0, 9);
    key += 12 * (st.octave + 1) + track.transpose;
    if (key < 0 || key > 127) Fail("'" + word + "' is outside the MIDI range");
    return key;
}

int Parser::Drum(const std::string& word) const {
    auto it = DrumKeys().find(Lower(word));
    if (it == DrumKeys().end()) Fail("'" + word + "' is not a drum name");
    return it->second;
}

void Parser::TrackProperty(const std::string& key, std::istringstream& in) {
    // Properties apply to the track declared last; Parse calls this only in track mode, so there
    // is one.
    TrackDef& t = piece_.tracks.back();
    std::string value;
    if (!(in >> value)) Fail("'" + key + "' needs a value");
    if (key == "program") t.program = Number(value, 1, 128);
    else if (key == "channel") t.channel = Number(value, 1, 16) - 1;
    else if (key == "volume") t.volume = Number(value, 0, 127);
    else if (key == "pan") t.pan = Number(value, 0, 127);
    else if (key == "reverb") t.reverb = Number(value, 0, 127);
    else if (key == "chorus") t.chorus = Number(value, 0, 127);
    else if (key == "velocity") t.velocity = Number(value, 1, 127);
    else if (key == "gate") t.gate = Number(value, 5, 100);
    else if (key == "octave") t.octave = Number(value, 0, 9);
    else if (key == "transpose") t.transpose = Number(value, -48, 48);
    else if (key == "accent") t.accent = Number(value, 0, 4);
    else Fail("unknown track property '" + key + "'");
    std::string more;
    if (in >> more) TrackProperty(more, in);  // several properties may share a line
}

// Appends one line of notes to a track in the newest section. Position and the other running
// values live in the track's state, so a second line for the same track continues where the first
// stopped, even in the middle of a bar.
void Parser::SectionLine(const std::string& trackName, const std::string& rest) {
    auto it = std::find_if(piece_.tracks.begin(), piece_.tracks.end(),
                           [&](const TrackDef& t) { return t.name == trackName; });
    if (it == piece_.tracks.end()) Fail("no track named '" + trackName + "'");
    size_t index = size_t(it - piece_.tracks.begin());
    TrackDef& track = *it;
    TrackState& st = states_[index];
    Section& section = piece_.sections.back();
    // Set even for a line that holds only rests, so the track's length still counts in
    // FinishSection.
    section.plays[index] = true;
    std::vector<Note>& notes = section.parts[index];
    uint32_t bar = piece_.BarTicks();

    std::vector<Token> tokens = Expand(Tokenize(rest));
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Bar) {
            // Nothing since the last bar sign is accepted, which allows a sign at the start of a
            // line or two in a row. Notes after the last sign are not measured here but through
            // the section's length.
            if (st.position != st.lastBar && st.position - st.lastBar != bar)
                Fail("track '" + trackName + "': this bar holds " + std::to_string(st.position - st.lastBar) +
                     " ticks, a bar is " + std::to_string(bar));
            st.lastBar = st.position;
            continue;
        }
        if (t.kind == Token::ChordClose) Fail("']' without '['");
        if (t.kind == Token::ChordOpen) {
            std::vector<int> keys;
            // The words are taken as bare names: a duration on a single chord note fails, as the
            // chord has one duration after its closing bracket.
            for (++i; i < tokens.size() && tokens[i].kind == Token::Word; ++i) {
                if (track.drums) keys.push_back(Drum(tokens[i].text));
                else keys.push_back(Pitch(tokens[i].text, track, st));
            }
            if (i >= tokens.size() || tokens[i].kind != Token::ChordClose) Fail("'[' without ']'");
            if (keys.empty()) Fail("an empty chord");
            // Stored as the running duration as well, so the notes after the chord inherit it.
            st.duration = Duration(tokens[i].text, st.duration);
            st.lastNotes.clear();
            // The chord's notes share one start, and the position moves on once, after the loop. A
            // following ~ lengthens them all.
            for (int k : keys) {
                st.lastNotes.push_back(notes.size());
                notes.push_back({st.position, st.duration, k, st.velocity});
            }
            st.position += st.duration;
            continue;
        }
        std::string name, suffix;
        SplitDuration(t.text, name, suffix);
        if (name == ">" || name == "<") {
            // Shifts the octave for later notes that name none, stopping at 0 and 9 instead of
            // failing.
            st.octave = std::clamp(st.octave + (name == ">" ? 1 : -1), 0, 9);
        } else if (name.size() > 1 && name[0] == 'v' && std::isdigit(static_cast<unsigned char>(name[1]))) {
            st.velocity = Number(name.substr(1), 1, 127);
        } else if (name == "r") {
            st.duration = Duration(suffix, st.duration);
            st.position += st.duration;
            // A rest cuts the link to the notes before it, so a ~ straight after a rest is an
            // error.
            st.lastNotes.clear();
        } else if (name == "~") {
            if (st.lastNotes.empty()) Fail("'~' with no note before it");
            st.duration = Duration(suffix, st.duration);
            // "c:4 ~:8" makes one note of a quarter and an eighth. The eighth then becomes the
            // running duration for what follows.
            for (size_t n : st.lastNotes) notes[n].length += st.duration;
            st.position += st.duration;
        } else {
            int key = track.drums ? Drum(name) : Pitch(name, track, st);
            st.duration = Duration(suffix, st.duration);
            st.lastNotes = {notes.size()};
            notes.push_back({st.position, st.duration, key, st.velocity});
            st.position += st.duration;
        }
    }
}

// Checks the newest section and stores its length. It runs when another section or the song line
// begins, or at the end of a text without a song line; before the first section it does nothing.
void Parser::FinishSection() {
    if (piece_.sections.empty()) return;
    Section& s = piece_.sections.back();
    int save = line_;
    // Errors below should name the section's own line. The old number is put back at the end, as
    // reading goes on from there.
    line_ = sectionLine_;
    uint32_t length = 0;
    bool any = false;
    for (size_t t = 0; t < piece_.tracks.size(); ++t) {
        // A track with no line in this section is simply silent and need not match the others'
        // length.
        if (!s.plays[t]) continue;
        uint32_t len = states_[t].position;
        if (any && len != length)
            Fail("section '" + s.name + "': track '" + piece_.tracks[t].name + "' is " + std::to_string(len) +
                 " ticks long, the others " + std::to_string(length));
        length = len, any = true;
    }
    if (!any || length == 0) Fail("section '" + s.name + "' has no notes");
    // Whole bars keep the next section starting on a bar line, which the accents in ComposeMidi
    // rely on.
    if (length % piece_.BarTicks()) Fail("section '" + s.name + "' does not end on a bar line");
    s.length = length;
    line_ = save;
}

Piece Parser::Parse(const std::string& text) {
    std::istringstream lines(text);
    std::string raw;
    bool songSeen = false;
    while (std::getline(lines, raw)) {
        ++line_;
        std::string s = StripComment(raw);
        std::istringstream in(s);
        std::string word;
        // Blank lines and pure comments are skipped, but they have already been counted for the
        // error messages.
        if (!(in >> word)) continue;
        if (word == "title") {
            std::getline(in >> std::ws, piece_.title);
            while (!piece_.title.empty() && std::isspace(static_cast<unsigned char>(piece_.title.back())))
                piece_.title.pop_back();
        } else if (word == "tempo") {
            std::string v;
            in >> v;
            // A missing value leaves v empty, which Number rejects, so no separate check is
            // needed.
            piece_.tempo = Number(v, 20, 400);
        } else if (word == "time") {
            std::string v;
            in >> v;
            size_t slash = v.find('/');
            if (slash == std::string::npos) Fail("time is beats/unit, like 3/4");
            piece_.beats = Number(v.substr(0, slash), 1, 16);
            piece_.unit = Number(v.substr(slash + 1), 1, 16);
            if (piece_.unit & (piece_.unit - 1)) Fail("the beat unit must be 1, 2, 4, 8 or 16");
        } else if (word == "track" || word == "drums") {
            // Each section sizes its parts by the number of tracks when it is created, so a later
            // track would have no place in the earlier ones.
            if (!piece_.sections.empty()) Fail("tracks come before the sections");
            TrackDef t;
            if (!(in >> t.name)) Fail("a track needs a name");
            for (const TrackDef& o : piece_.tracks)
                if (o.name == t.name) Fail("a second track named '" + t.name + "'");
            t.drums = word == "drums";
            // Index 9 is MIDI channel 10, the percussion channel of General MIDI. A channel line
            // can still change it.
            if (t.drums) t.channel = 9;
            piece_.tracks.push_back(t);
            states_.emplace_back();
            mode_ = Mode::Track;
        } else if (word == "section") {
            // Must come before the new section is added and the positions are reset, since it
            // checks the last section against them.
            FinishSection();
            Section sec;
            if (!(in >> sec.name)) Fail("a section needs a name");
            for (const Section& o : piece_.sections)
                if (o.name == sec.name) Fail("a second section named '" + sec.name + "'");
            sec.parts.resize(piece_.tracks.size());
            sec.plays.assign(piece_.tracks.size(), false);
            piece_.sections.push_back(sec);
            for (size_t i = 0; i < states_.size(); ++i) {
                states_[i].position = states_[i].lastBar = 0;
                states_[i].lastNotes.clear();
                // Only the first section takes octave and velocity from the track's properties; by
                // then these have all been read. Later sections carry on with the values the track
                // last had.
                if (piece_.sections.size() == 1) {
                    states_[i].octave = piece_.tracks[i].octave;
                    states_[i].velocity = piece_.tracks[i].velocity;
                }
            }
            sectionLine_ = line_;
            mode_ = Mode::Section;
        } else if (word == "song") {
            FinishSection();
            if (songSeen) Fail("a second song line");
            songSeen = true;
            std::string rest;
            std::getline(in, rest);
            // Groups work as they do for notes: "A (B)x2 C" plays A, B, B, C. Sections must stand
            // above the song line, because names are looked up at once.
            for (const Token& t : Expand(Tokenize(rest))) {
                if (t.kind != Token::Word) Fail("a song line holds section names and groups only");
                auto it = std::find_if(piece_.sections.begin(), piece_.sections.end(),
                                       [&](const Section& sec) { return sec.name == t.text; });
                if (it == piece_.sections.end()) Fail("no section named '" + t.text + "'");
                piece_.song.push_back(size_t(it - piece_.sections.begin()));
            }
            mode_ = Mode::Top;
        } else if (mode_ == Mode::Track) {
            TrackProperty(word, in);
        } else if (mode_ == Mode::Section) {
            std::string rest;
            std::getline(in, rest);
            SectionLine(word, rest);
        } else {
            Fail("unknown line '" + word + "'");
        }
    }
    if (!songSeen) {
        FinishSection();
        // Without a song line the sections play once each, in the order written.
        for (size_t i = 0; i < piece_.sections.size(); ++i) piece_.song.push_back(i);
    }
    if (piece_.song.empty()) Fail("the piece has no music");

    // Channels not given go to the free ones in order, leaving out the drums'.
    std::vector<bool> used(16, false);
    used[9] = true;
    for (const TrackDef& t : piece_.tracks)
        if (t.channel >= 0) used[size_t(t.channel)] = true;
    // Runs after all given channels are marked, so a track without one cannot take a channel that
    // a later track asks for. With index 0 given, two open tracks get 1 and 2.
    for (TrackDef& t : piece_.tracks) {
        if (t.channel >= 0) continue;
        auto free = std::find(used.begin(), used.end(), false);
        if (free == used.end()) Fail("more tracks than MIDI channels");
        t.channel = int(free - used.begin());
        *free = true;
    }
    return piece_;
}

// Metric accents: the first beat of a bar a little louder, notes between the
// beats a little softer, so that even plain parts have a pulse.
int Accent(uint32_t tick, uint32_t bar, uint32_t beat, int strength) {
    // With strength 2, the first beat gets +16, the other beats +4 and notes between beats -8.
    // Strength 0 leaves the velocities as written.
    if (tick % bar == 0) return 8 * strength;
    if (tick % beat == 0) return 2 * strength;
    return -4 * strength;
}

} // namespace

uint32_t Piece::LengthTicks() const {
    uint32_t ticks = 0;
    // A section counts as often as the song plays it.
    for (size_t s : song) ticks += sections[s].length;
    return ticks;
}

Piece ParseNoteList(const std::string& text, const std::string& fileName) { return Parser(fileName).Parse(text); }

std::vector<uint8_t> ComposeMidi(const Piece& piece) {
    // Track 0 holds only the title, tempo and time signature, so the piece's track i is found at i
    // + 1 throughout.
    std::vector<MidiTrack> tracks(piece.tracks.size() + 1);
    MidiTrack& conductor = tracks[0];
    conductor.events.push_back(MetaText(0, 3, piece.title));
    // MIDI gives the tempo as microseconds per quarter note: 120 becomes 500000. The tempo thus
    // counts quarters, whatever the beat unit is.
    conductor.events.push_back(MetaTempo(0, uint32_t(60000000 / piece.tempo)));
    conductor.events.push_back(MetaTimeSignature(0, uint8_t(piece.beats), uint8_t(piece.unit)));

    // A beat is one note of the time signature's unit: in 6/8 it is half a quarter.
    uint32_t bar = piece.BarTicks(), beat = 4 * TicksPerQuarter / uint32_t(piece.unit);
    for (size_t i = 0; i < piece.tracks.size(); ++i) {
        const TrackDef& t = piece.tracks[i];
        auto ch = uint8_t(t.channel);
        std::vector<MidiEvent>& ev = tracks[i + 1].events;
        ev.push_back(MetaText(0, 3, t.name));
        // The bank comes before the program change, because a bank choice takes effect only with
        // the next program change.
        ev.push_back(ChannelEvent(0, 0xb0, ch, 0, 0));  // bank 0
        ev.push_back(ChannelEvent(0, 0xc0, ch, uint8_t(t.program - 1)));
        ev.push_back(ChannelEvent(0, 0xb0, ch, 7, uint8_t(t.volume)));
        ev.push_back(ChannelEvent(0, 0xb0, ch, 10, uint8_t(t.pan)));
        ev.push_back(ChannelEvent(0, 0xb0, ch, 91, uint8_t(t.reverb)));
        ev.push_back(ChannelEvent(0, 0xb0, ch, 93, uint8_t(t.chorus)));
    }
    uint32_t at = 0;
    for (size_t s : piece.song) {
        const Section& sec = piece.sections[s];
        for (size_t i = 0; i < piece.tracks.size(); ++i) {
            const TrackDef& t = piece.tracks[i];
            auto ch = uint8_t(t.channel);
            for (const Note& n : sec.parts[i]) {
                // Note starts count from the beginning of their section; at holds the ticks of
                // everything played before it.
                uint32_t on = at + n.start;
                // Drums are struck: a short note is enough. Others sound for
                // their gate, but never less than a 32nd.
                uint32_t sounding = t.drums ? TicksPerQuarter / 4
                                            : std::max<uint32_t>(n.length * uint32_t(t.gate) / 100, TicksPerQuarter / 8);
                // Neither the fixed drum length nor the lower limit may outlast the written note.
                // A quarter with gate 50 sounds for an eighth.
                sounding = std::min(sounding, n.length);
                // Kept at 1 or more because a note-on with velocity 0 means note-off in MIDI.
                int velocity = std::clamp(n.velocity + Accent(n.start, bar, beat, t.accent), 1, 127);
                tracks[i + 1].events.push_back(ChannelEvent(on, 0x90, ch, uint8_t(n.key), uint8_t(velocity)));
                // Each note's end is added right after its start, so in a chord the list is not in
                // order of time.
                tracks[i + 1].events.push_back(ChannelEvent(on + sounding, 0x80, ch, uint8_t(n.key), 64));
            }
        }
        at += sec.length;
    }
    // By now at equals the length of the whole piece, including rests after the last note.
    return WriteSmf(TicksPerQuarter, tracks, at);
}
