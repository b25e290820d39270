/*
 * Reads a regular file whole into a string under a size cap, and words the message for a failure.
 * The path is opened once and the later steps work on that descriptor. A failure leaves the output
 * empty, with its reason in the other string.
 */
#include "file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

namespace {

// Takes the largest unit that divides the size evenly, so nothing is rounded: 65536 gives "64 KiB"
// but 1500 gives "1500 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every return; a failed open holds -1 and is left alone. A copy would
// close it twice.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool readWholeFile(const std::filesystem::path& file, std::string& out, std::string& why, std::size_t cap) {
    out.clear();
    why.clear();
    // Without blocking, so that a pipe in a file's place never waits for a writer; the type is
    // checked on what was opened, not on the name.
    Fd f{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.fd < 0) {
        why = errno == ENOENT ? "it is missing" : std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "it is not a file";
        return false;
    }
    const auto tooLarge = [&] { why = "it is larger than " + sizeText(cap); };
    // Refused before any memory is reserved; the loop below still counts the bytes really read.
    if (static_cast<unsigned long long>(st.st_size) > cap) return tooLarge(), false;
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            // A signal stopped the read before it took any bytes, so it is tried again.
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            out.clear();
            return false;
        }
        if (n == 0) break;
        if (out.size() + static_cast<std::size_t>(n) > cap) {  // it grew while being read
            out.clear();
            return tooLarge(), false;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

std::string cannotRead(const std::filesystem::path& file, const std::string& why) { return file.string() + ": cannot be read (" + why + ")"; }

}  // namespace eng
