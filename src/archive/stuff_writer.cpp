/*
 * Packs named byte blocks into one archive image that tStuff::Open can read. BuildStuff checks
 * names and adds up sizes first, then fills header, directory and data in a single buffer, which
 * WriteStuff puts on disk. Duplicate names are accepted, but a lookup finds only the first.
 */
#include "archive/stuff_writer.h"

#include "archive/stuff.h"
#include "platform/files.h"

#include <cstring>
#include <limits>
#include <stdexcept>

static void PutInt32(std::vector<uint8_t>& out, size_t at, int64_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::vector<uint8_t> BuildStuff(const std::vector<StuffMember>& members) {
    // Two members give 12 + 2 * 40 = 92, the offset of the first member's data.
    const int64_t dirEnd = StuffHeaderSize + StuffEntrySize * static_cast<int64_t>(members.size());
    int64_t total = dirEnd;
    for (const StuffMember& m : members) {
        // A NUL inside a name is refused because NameString would cut the name there.
        if (m.name.empty() || m.name.size() > StuffNameSize || m.name.find('\0') != std::string::npos)
            throw std::invalid_argument("member name does not fit an archive entry: \"" + m.name + "\"");
        total += static_cast<int64_t>(m.data.size());
    }
    // Keeps every size and offset within the int32 fields that hold them.
    if (total > std::numeric_limits<int32_t>::max()) throw std::invalid_argument("archive larger than 2 GB");

    std::vector<uint8_t> out(static_cast<size_t>(total), 0);
    std::memcpy(out.data(), StuffSignature, 8);
    PutInt32(out, 8, static_cast<int64_t>(members.size()));
    int64_t offset = dirEnd;
    for (size_t i = 0; i < members.size(); ++i) {
        const StuffMember& m = members[i];
        const size_t entry = StuffHeaderSize + StuffEntrySize * i;
        std::memcpy(out.data() + entry, m.name.data(), m.name.size()); // NUL padding is already there
        PutInt32(out, entry + StuffNameSize, static_cast<int64_t>(m.data.size()));
        PutInt32(out, entry + StuffNameSize + 4, offset);
        // An empty vector's data() may be null, which memcpy must not be given.
        if (!m.data.empty()) std::memcpy(out.data() + offset, m.data.data(), m.data.size());
        offset += static_cast<int64_t>(m.data.size());
    }
    return out;
}

void WriteStuff(const std::string& path, const std::vector<StuffMember>& members) {
    const std::vector<uint8_t> bytes = BuildStuff(members);
    platform::WriteWholeFile(path, bytes.data(), bytes.size());
}
