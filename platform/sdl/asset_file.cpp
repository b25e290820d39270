#include "asset_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace sdlhost {

bool readAssetFile(const std::string& file, std::string& out, std::string& why) {
    std::error_code ec;
    const auto type = std::filesystem::status(file, ec).type();
    if (type != std::filesystem::file_type::regular) {
        why = type == std::filesystem::file_type::not_found ? "no such file" : "not a file";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) {
        why = std::strerror(errno);
        return false;
    }
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) {
        out.append(buf, n);
        if (out.size() > (std::size_t{1} << 30)) break;
    }
    if (std::ferror(f.get())) why = std::strerror(errno);
    else if (out.empty()) why = "empty file";
    else if (out.size() > (std::size_t{1} << 30)) why = "larger than 1 GB";
    return why.empty();
}

}  // namespace sdlhost
