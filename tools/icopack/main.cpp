// icopack: packs PNG pictures into a Windows icon file (.ico), one picture per
// size, each stored as its PNG bytes (as Windows reads them since Vista).
//   icopack OUT.ico IN.png...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One input file, kept whole because its bytes go into the icon unchanged; the size is needed for
// the directory entry.
struct Picture {
    std::vector<uint8_t> bytes;
    uint32_t width = 0, height = 0;
};

uint32_t BigEndian32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Icon files store numbers low byte first, the reverse of PNG: 0x1234 is written as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// The size from the PNG's header chunk, which must come first.
bool ReadPicture(const std::string& path, Picture& p, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return why = "cannot read", false;
    p.bytes.assign(std::istreambuf_iterator<char>(in), {});
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the 8 of the signature plus a complete header chunk: 4 for its length, 4 for
    // its type, 13 of data and 4 of checksum. The reads up to byte 23 below rely on this.
    if (p.bytes.size() < 33 || !std::equal(signature, signature + 8, p.bytes.begin()) ||
        std::string(p.bytes.begin() + 12, p.bytes.begin() + 16) != "IHDR")
        return why = "not a PNG picture", false;
    p.width = BigEndian32(&p.bytes[16]);
    p.height = BigEndian32(&p.bytes[20]);
    // The icon directory has one byte for each side, so 256 is the largest size it can express.
    if (p.width == 0 || p.height == 0 || p.width > 256 || p.height > 256) return why = "not 1 to 256 pixels a side", false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icopack OUT.ico IN.png...\n");
        return 2;
    }
    std::vector<Picture> pictures(static_cast<size_t>(argc - 2));
    for (int i = 2; i < argc; ++i) {
        std::string why;
        // Each picture is read and checked before the output is opened, so a bad one leaves an
        // existing icon file untouched.
        if (!ReadPicture(argv[i], pictures[size_t(i - 2)], why)) {
            std::fprintf(stderr, "icopack: %s: %s\n", argv[i], why.c_str());
            return 1;
        }
    }
    std::vector<uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // an icon
    Put16(out, uint32_t(pictures.size()));
    // Picture data begins after the 6-byte header and one 16-byte entry per picture: with two
    // pictures the first starts at 38, and the second at 38 plus the length of the first.
    uint32_t offset = 6 + 16 * uint32_t(pictures.size());
    for (const Picture& p : pictures) {
        out.push_back(uint8_t(p.width == 256 ? 0 : p.width));  // 0 stands for 256
        out.push_back(uint8_t(p.height == 256 ? 0 : p.height));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);   // colour planes
        Put16(out, 32);  // bits per pixel
        Put32(out, uint32_t(p.bytes.size()));
        Put32(out, offset);
        offset += uint32_t(p.bytes.size());
    }
    // Must follow the order of the entries above, since their offsets were added up in that order.
    for (const Picture& p : pictures) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    if (!file) {
        std::fprintf(stderr, "icopack: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
