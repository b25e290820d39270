// assets/lang/languages.json with any bytes: reading answers yes or no with a message naming the
// file, never throws, and a yes gives 33 languages in table order with distinct codes, picker
// names and flags, each code fit to name a table file.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "game/language_list.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool capitals(const std::string& s) { return s.size() == 2 && s[0] >= 'A' && s[0] <= 'Z' && s[1] >= 'A' && s[1] <= 'Z'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::LanguageList list;
    list[0].code = "untouched";
    std::string error;
    if (game::parseLanguageList(text, "languages.json", list, error)) {
        check(error.empty());
        std::set<std::string> codes, names, flags;
        for (int n = 1; n <= game::kLanguageCount; ++n) {
            const game::Language& l = list[static_cast<std::size_t>(n - 1)];
            check(l.number == n && capitals(l.code) && !l.pickerName.empty() && l.flag.size() == 2);
            check(codes.insert(l.code).second && names.insert(l.pickerName).second && flags.insert(l.flag).second);
            check(game::languageByPickerName(list, l.pickerName) == &l);
        }
    } else {
        check(error.rfind("languages.json: ", 0) == 0);
        check(list[0].code == "untouched");
    }
    return 0;
}
