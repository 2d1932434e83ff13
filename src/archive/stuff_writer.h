#pragma once
// Writing ".stuff" archives: the signature, the directory of 40-byte entries
// and the members back to back after it, in the order given. The packer tool,
// the content build and the tests all write archives through here.
#include <cstdint>
#include <string>
#include <vector>

struct StuffMember {
    std::string name; // at most 32 bytes, no NUL
    std::vector<uint8_t> data;
};

// The whole archive in memory. Throws std::invalid_argument for a name that
// does not fit an entry (empty, longer than 32 bytes, or holding a NUL) or an
// archive that would not fit the format's 32-bit offsets.
std::vector<uint8_t> BuildStuff(const std::vector<StuffMember>& members);

// BuildStuff written to path (created or replaced); file failures throw IoError.
void WriteStuff(const std::string& path, const std::vector<StuffMember>& members);
