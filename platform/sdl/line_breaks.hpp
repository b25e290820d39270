#pragma once
// Where a paragraph may break into lines, by ICU's line break iterator (the Unicode line breaking
// rules, Thai by dictionary): Japanese between phrases, Korean only between words, Chinese between
// any two characters, the other scripts at spaces and hyphens.
#include <cstddef>
#include <string>
#include <vector>

namespace sdlhost {

struct LineBreaks {
    // Code point positions where a line may start, ascending, inside the paragraph (neither 0
    // nor its end): where a reader expects the breaks.
    std::vector<std::size_t> preferred;
    // Every break the plain rules allow (a superset of `preferred`): for a phrase or a word
    // too long for a line of its own.
    std::vector<std::size_t> allowed;
};

// Without ICU's data the paragraph breaks after spaces only.
LineBreaks lineBreaksOf(const std::u32string& para);

}  // namespace sdlhost
