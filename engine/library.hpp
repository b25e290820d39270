#pragma once
// The layout data: stage settings, sounds and symbols, read from JSON files in assets/.
#include <map>
#include <string>
#include <vector>

#include "symbol.hpp"

namespace eng {

struct StageSettings {
    double width = 1280, height = 720;
    double fps = 30;
    std::string root;             // the symbol shown as the main clip
    Color background = 0x000000ff;
};

class Library {
public:
    // Reads a library file and the files it includes. On failure returns false and `error`
    // says which file and what is wrong; the library is then left as it was.
    bool loadFile(const std::string& path, std::string& error);
    // The same from text; `baseDir` resolves includes and images.
    bool loadText(const std::string& text, const std::string& baseDir, std::string& error);
    // The stage settings that a library file sets itself, read without its symbols or the files
    // it includes: enough to open a window while the rest loads. False when that file does not
    // set a valid stage (it may be in an included file) or cannot be read; loadFile says why.
    static bool readStage(const std::string& path, StageSettings& out);

    const Symbol* symbol(const std::string& name) const;
    const std::map<std::string, Symbol>& symbols() const { return symbols_; }
    const StageSettings& stage() const { return stage_; }
    // Sound name to file path (absolute or relative to the working folder).
    const std::map<std::string, std::string>& sounds() const { return sounds_; }
    // Where images named in graphics are found.
    const std::string& assetDir() const { return assetDir_; }
    std::string resolve(const std::string& relative) const;

private:
    StageSettings stage_;
    std::map<std::string, Symbol> symbols_;
    std::map<std::string, std::string> sounds_;
    std::string assetDir_;
};

}  // namespace eng
