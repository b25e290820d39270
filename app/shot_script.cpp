/*
 * Reads a script line by line, splits each line at white space and passes the command to the host
 * before reading the next. The first failure stops the script, and what earlier lines did,
 * pictures included, stands. A command matches only with the right number of words and readable
 * arguments; the rest fall through to one common message.
 */
#include "shot_script.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace app {

namespace {

// The whole word must be a number, so "12ms" fails. The range test also turns away infinity and
// NaN, which stod accepts.
bool number(const std::string& s, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && out >= 0 && out < 1e9;
    } catch (...) {
        return false;
    }
}

bool count(const std::string& s, unsigned long long& out) {
    // Eighteen digits stay below 10^18, so stoull cannot overflow. Allowing only digits keeps out
    // "-1", which stoull would wrap to a huge value.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 18) return false;
    out = std::stoull(s);
    return true;
}

}  // namespace

int runShotScript(sdlhost::SdlHost& host, std::istream& script, std::ostream& err) {
    std::string line;
    int lineNo = 0;
    while (std::getline(script, line)) {
        ++lineNo;
        // getline leaves the carriage return of a script with Windows line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string t; in >> t;) w.push_back(t);
        // Words are never empty, so w[0][0] exists. An indented # starts a comment too.
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& cmd = w[0];
        auto bad = [&](const std::string& why) {
            err << "line " << lineNo << ": " << why << " (\"" << line << "\")\n";
            return 2;
        };
        // Checked after blank lines and comments are skipped, so those may follow the game's end
        // without an error.
        if (host.ended()) {
            err << "line " << lineNo << ": the game has ended; the rest of the script is skipped\n";
            return 1;
        }
        unsigned long long n = 0;
        double ms = 0;
        if (cmd == "tick" && w.size() == 2 && count(w[1], n)) {
            // The limit is applied before the cast, so a count of up to 18 digits fits an int.
            host.tick(static_cast<int>(std::min<unsigned long long>(n, 100000000)));
        } else if (cmd == "wait" && w.size() == 2 && number(w[1], ms)) {
            host.advance(ms);
        } else if (cmd == "press" && w.size() == 3) {
            // Negative coordinates are accepted here, which number() would refuse.
            double x = 0, y = 0;
            try {
                std::size_t ux = 0, uy = 0;
                x = std::stod(w[1], &ux);
                y = std::stod(w[2], &uy);
                if (ux != w[1].size() || uy != w[2].size()) return bad("press takes a clip path or two numbers");
            } catch (...) {
                return bad("press takes a clip path or two numbers");
            }
            host.pressAt({x, y});
        } else if (cmd == "press" && w.size() == 2) {
            eng::Point p;
            // The path is looked up when this line runs, so the clip must exist by then; a script
            // may need a tick or wait first.
            if (!host.pointOf(w[1], p)) {
                err << "line " << lineNo << ": no clip at \"" << w[1] << "\" under the main clip\n";
                return 1;
            }
            host.pressAt(p);
        } else if (cmd == "release" && w.size() == 1) {
            host.release();
        } else if (cmd == "key" && w.size() == 2 && w[1] == "back") {
            host.backKey();
        } else if (cmd == "deactivate" && w.size() == 1) {
            host.deactivate();
        } else if (cmd == "activate" && w.size() == 1) {
            host.activate();
        } else if (cmd == "seed" && w.size() == 2 && count(w[1], n)) {
            host.seed(n);
        } else if (cmd == "shot" && w.size() == 2) {
            // A file name cannot contain a space: "shot my pic.png" is three words and ends as not
            // a command.
            std::string error;
            if (!host.savePng(w[1], error)) {
                err << "line " << lineNo << ": " << error << "\n";
                return 1;
            }
        } else {
            return bad("not a command: tick N, wait MS, press PATH, press X Y, release, key back, deactivate, activate, seed N, shot FILE.png");
        }
    }
    return 0;
}

}  // namespace app
