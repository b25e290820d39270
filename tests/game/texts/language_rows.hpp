#pragma once
// The picker's 33 rows as the game's design fixes them, typed here so that a test never takes
// them from the file it checks: the name each row shows (and the record keeps), its flag's frame
// label, and the table it picks (row N picks table N).
namespace gametest {

struct LanguageRow {
    const char* name;
    const char* flag;
    const char* table;
};
inline const LanguageRow kLanguageRows[34] = {
    {"", "", ""},
    {"english", "en", "EN"},     {"português", "pt", "PT"}, {"русский", "ru", "RU"},      {"Română", "ro", "RO"},
    {"Deutsche", "rm", "RM"},    {"italiano", "it", "IT"},  {"日本語", "jb", "JP"},       {"français", "fr", "FR"},
    {"中文", "ch", "CH"},        {"العربية", "ar", "AR"},   {"Indonesian", "in", "IN"},   {"Español", "sp", "SP"},
    {"हिंदी", "hi", "HI"},         {"Nederlands", "ne", "NE"}, {"한국어", "ko", "KO"},       {"čeština", "cz", "CZ"},
    {"Polskie", "po", "PO"},     {"svenska", "sv", "SV"},   {"dansk", "da", "DA"},        {"עִברִית", "he", "HE"},
    {"Türk", "tr", "TR"},        {"Tiếng Việt", "vi", "VI"}, {"eesti", "ea", "EA"},       {"Pilipino", "fp", "FP"},
    {"Ελληνικά", "gk", "GK"},    {"Kurdî", "kh", "KH"},     {"Latvijas", "la", "LA"},     {"Malay", "my", "MY"},
    {"فارسی", "pn", "PN"},       {"Српски", "sa", "SA"},    {"slovenský", "sk", "SK"},    {"ไทย", "ti", "TI"},
    {"український", "un", "UN"},
};

}  // namespace gametest
