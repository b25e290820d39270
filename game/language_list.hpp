#pragma once
// The 33 languages, assets/lang/languages.json: the one place that says which table is which, how
// the title's picker names each language and which flag it shows. The game reads it at start-up,
// and the language tables' check in tools/ reads it too.
#include <array>
#include <string>

namespace game {

constexpr int kLanguageCount = 33;

struct Language {
    int number = 0;          // the table's number, 1 to 33: its row in the picker and the stored choice
    std::string code;        // two capitals: the table is lang/main_<code>.txt
    std::string name;        // in English
    std::string native;      // in the language itself
    std::string pickerName;  // as the picker's row shows it; the record keeps the picked one
    std::string flag;        // the frame label of its flag in the picker
    bool rightToLeft = false;
    std::string script;      // the script its texts are written in (the check knows each one's letters)
};

using LanguageList = std::array<Language, kLanguageCount>;

// Reads the list from `text`; `name` is what the messages call the file. False with a message
// naming the entry and the field when an entry is missing, has a field too many or too few, or
// repeats another's code, picker name or flag; `out` is then left as it was.
bool parseLanguageList(const std::string& text, const std::string& name, LanguageList& out, std::string& error);

// The language whose picker name is `pickerName`, or null.
const Language* languageByPickerName(const LanguageList& list, const std::string& pickerName);

}  // namespace game
