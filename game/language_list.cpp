// Reading assets/lang/languages.json. Every entry is checked whole, and a list the game could
// show wrongly (a table it cannot find, two rows with one name or flag) is refused, so that the
// picker, the tables and the stored choice always agree.
#include "game/language_list.hpp"

#include <set>

#include <nlohmann/json.hpp>

#include "game/json_fields.hpp"

namespace game {

namespace {

using nlohmann::json;

// Longer than any language's name needs, short enough for the picker's box.
constexpr std::size_t kMaxNameBytes = 64;

// Carries a complete message from Entry::fail or readList to parseLanguageList, which catches it
// and turns it into `error`.
struct Refused {
    std::string what;
};

// An empty text gives false. The test is by byte, so each byte of an accented or non-Latin UTF-8
// letter falls outside both ranges used here.
bool lettersOnly(const std::string& s, char from, char to) {
    for (char c : s)
        if (c < from || c > to) return false;
    return !s.empty();
}

// One language's JSON object while it is being checked. Each failure goes through fail(), which
// puts `where_` in front, for example "<name>: entry 3: 'flag' is missing".
class Entry {
public:
    // Only a reference to `j` is kept, so the parsed document must outlive the Entry. Unknown
    // fields are refused here, before any value is read.
    Entry(const json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) fail("must be an object");
        if (auto extra = unknownField(j_, {"n", "code", "name", "native", "picker", "flag", "rtl", "script"}))
            fail("'" + *extra + "' is not a field of a language");
    }

    const json& field(const char* key) const {
        auto it = j_.find(key);
        if (it == j_.end()) fail(std::string("'") + key + "' is missing");
        return *it;
    }
    // The limit counts bytes, not letters: 64 bytes hold 64 ASCII letters but only 32 two-byte
    // ones. The loop reads unsigned chars because UTF-8 bytes from 0x80 up could be negative as
    // plain char and would then pass for control characters.
    std::string text(const char* key) const {
        const json& v = field(key);
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) fail(std::string("'") + key + "' must be a non-empty text");
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() > kMaxNameBytes) fail(std::string("'") + key + "' is " + std::to_string(s.size()) + " bytes long, at most " + std::to_string(kMaxNameBytes));
        for (unsigned char c : s)
            if (c < 0x20 || c == 0x7f) fail(std::string("'") + key + "' holds a control character");
        return s;
    }
    [[noreturn]] void fail(const std::string& what) const { throw Refused{where_ + ": " + what}; }

private:
    const json& j_;
    std::string where_;
};

LanguageList readList(const json& root, const std::string& name) {
    // Checking the exact size first keeps every index into `root` and `list` below within bounds.
    if (!root.is_array() || root.size() != kLanguageCount)
        throw Refused{name + ": must be a list of the " + std::to_string(kLanguageCount) + " languages, in table order"};
    LanguageList list;
    std::set<std::string> codes, pickerNames, flags;
    for (int i = 1; i <= kLanguageCount; ++i) {
        const Entry e(root[static_cast<std::size_t>(i - 1)], name + ": entry " + std::to_string(i));
        Language& l = list[static_cast<std::size_t>(i - 1)];
        const json& n = e.field("n");
        // The parser stores non-negative integers as unsigned, so a negative number reaches the
        // second branch and fails there. A fraction or 1.0 is neither kind of integer and is
        // refused too.
        const bool inOrder = n.is_number_unsigned() ? n.get<unsigned long long>() == static_cast<unsigned long long>(i)
                                                    : n.is_number_integer() && n.get<long long>() == i;
        if (!inOrder) e.fail("'n' must be " + std::to_string(i) + ": the entries stand in table order");
        l.number = i;
        l.code = e.text("code");
        if (l.code.size() != 2 || !lettersOnly(l.code, 'A', 'Z')) e.fail("'code' must be two capital letters, the XX of main_XX.txt");
        // insert() reports false in `second` when the set already holds the value, so the later of
        // two equal entries is the one named in the message.
        if (!codes.insert(l.code).second) e.fail("'code' " + l.code + " is another entry's too");
        l.name = e.text("name");
        l.native = e.text("native");
        l.pickerName = e.text("picker");
        if (!pickerNames.insert(l.pickerName).second) e.fail("'picker' \"" + l.pickerName + "\" is another entry's too");
        l.flag = e.text("flag");
        if (l.flag.size() != 2 || !lettersOnly(l.flag, 'a', 'z')) e.fail("'flag' must be two small letters, a frame label of the picker's flags");
        if (!flags.insert(l.flag).second) e.fail("'flag' " + l.flag + " is another entry's too");
        const json& rtl = e.field("rtl");
        if (!rtl.is_boolean()) e.fail("'rtl' must be true or false");
        l.rightToLeft = rtl.get<bool>();
        l.script = e.text("script");
    }
    return list;
}

}  // namespace

bool parseLanguageList(const std::string& text, const std::string& name, LanguageList& out, std::string& error) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {  // bad syntax, broken UTF-8, numbers beyond a double
        error = name + ": is not valid JSON (" + e.what() + ")";
        return false;
    }
    try {
        // readList builds a separate list and throws on the first fault, so the assignment to
        // `out` happens only when all 33 entries have passed.
        out = readList(root, name);
        return true;
    } catch (const Refused& r) {
        error = r.what;
    } catch (const json::exception& e) {
        error = name + ": cannot be read as the list of languages (" + e.what() + ")";
    }
    return false;
}

// The result points into `list` and is valid only as long as that list lives and is not
// reassigned. Names are compared byte for byte, so case and accents count.
const Language* languageByPickerName(const LanguageList& list, const std::string& pickerName) {
    if (pickerName.empty()) return nullptr;  // no language's, though a list not read holds it
    for (const Language& l : list)
        if (l.pickerName == pickerName) return &l;
    return nullptr;
}

}  // namespace game
