// A language table with any bytes: the check at start-up and every lookup the game makes take
// it without fault, and a table the check passes gives every looked-up key a text that shows.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/label_clips.hpp"
#include "game/shell/language_table.hpp"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

const std::vector<std::string>& lookedUp() {
    static const std::vector<std::string> keys = [] {
        std::set<std::string> all;
        for (const game::LabelClass& c : game::labelClasses()) all.insert(c.keys.begin(), c.keys.end());
        return std::vector<std::string>(all.begin(), all.end());
    }();
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view table(reinterpret_cast<const char*>(data), size);
    const std::string fault = game::tableFault(table, lookedUp());
    for (const std::string& key : lookedUp()) {
        const std::optional<std::string> t = game::findText(table, key);
        check(game::lookupText(table, key) == t.value_or(""));
        if (!t) continue;
        // A text is what follows its key on one line, up to a "|".
        check(t->find('\n') == std::string::npos && t->find('|') == std::string::npos);
        check(table.find(key + *t) != std::string_view::npos);
        if (fault.empty()) check(game::showsSomething(*t));
    }
    if (fault.empty())
        for (const std::string& key : lookedUp()) check(game::findText(table, key).has_value());
    // Keys of the table's own lines, as a label clip of another layout might ask.
    std::size_t at = 0;
    for (int n = 0; n < 16 && at < table.size(); ++n) {
        std::size_t eq = table.find('=', at);
        if (eq == std::string_view::npos) break;
        const std::string key(table.substr(at, eq + 1 - at));
        const std::string text = game::lookupText(table, key);
        check(text.size() <= table.size());
        at = eq + 1;
    }
    return 0;
}
