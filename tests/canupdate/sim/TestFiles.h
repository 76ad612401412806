#pragma once
// Firmware and project images for the update tests, and whole-file writes and reads.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace simfiles {

// `n` bytes of a pattern that `seed` and `step` vary, so that a chunk read back from the wrong
// address does not compare equal.
inline std::string PatternBytes(size_t n, int seed, size_t step) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * step + static_cast<size_t>(seed)) & 0xFF);
    return s;
}

// Writes `bytes` to `path`, creating its folder.
inline void PutFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

}  // namespace simfiles
