#pragma once
// Reading a file whole into memory: the one way the game reads its data, its assets and its
// record. A folder, a pipe or device (which could hold the game for ever), a missing or
// unreadable file and one larger than its cap are refused with the reason, never handed on.
#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

// No data file of the game comes near this; a file beyond it is not the game's.
inline constexpr std::size_t kFileReadCap = std::size_t{64} << 20;

// The bytes of `file` in `out`; false with the reason in `why` ("it is missing", "it is not a
// file", "it is larger than 64 MiB", or the system's reason) when it cannot be read whole.
bool readWholeFile(const std::filesystem::path& file, std::string& out, std::string& why, std::size_t cap = kFileReadCap);

// The one form of message for a file that cannot be read: "FILE: cannot be read (WHY)".
std::string cannotRead(const std::filesystem::path& file, const std::string& why);

}  // namespace eng
