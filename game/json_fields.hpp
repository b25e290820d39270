#pragma once
// For the strict readers of the game's JSON files (the level table, the list of languages, the
// settings): a field that the reader does not know is a typo to report by its name, not something
// to ignore, and a file is either read whole or refused with a message naming the file, the entry
// and the field. Nothing here lets an exception out.
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// The first field of the object `j` that is none of `known`; nothing when all are known or `j` is
// no object.
inline std::optional<std::string> unknownField(const nlohmann::json& j, std::initializer_list<std::string_view> known) {
    if (!j.is_object()) return std::nullopt;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (std::string_view k : known) found = found || it.key() == k;
        if (!found) return it.key();
    }
    return std::nullopt;
}

// Thrown by a strict reader; caught by readStrictJson.
struct Refused {
    std::string what;
};

// One JSON object whose fields are each taken once; whatever is left when it is done is unknown.
class Fields {
public:
    Fields(const nlohmann::json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) fail("must be an object");
    }

    const nlohmann::json* optional(const std::string& key) {
        auto it = j_.find(key);
        if (it == j_.end()) return nullptr;
        taken_.insert(key);
        return &*it;
    }
    const nlohmann::json& required(const std::string& key) {
        const nlohmann::json* v = optional(key);
        if (!v) fail("'" + key + "' is missing");
        return *v;
    }
    // Refuses the first field not taken, as no field of `what` ("the table", "a language").
    void done(const char* what = "the table") const {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!taken_.count(it.key())) fail("'" + it.key() + "' is not a field of " + what);
    }
    // The place of `key` in the messages.
    std::string at(const std::string& key) const { return where_ + ": '" + key + "'"; }
    [[noreturn]] void fail(const std::string& what) const { throw Refused{where_ + ": " + what}; }

private:
    const nlohmann::json& j_;
    std::string where_;
    std::set<std::string> taken_;
};

// Parses `text`, the file `name`, and gives its root to `read`, which makes `out` or throws
// Refused. False with the message in `error` when the text is no JSON or is refused; `out` is then
// left as it was. `what` names the reading in a message of the JSON reader's ("the level table").
template <class Out, class Read>
bool readStrictJson(const std::string& text, const std::string& name, const char* what, Read read, Out& out, std::string& error) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, broken UTF-8, numbers beyond a double
        error = name + ": is not valid JSON (" + e.what() + ")";
        return false;
    }
    try {
        out = read(root, name);
        return true;
    } catch (const Refused& r) {
        error = r.what;
    } catch (const nlohmann::json::exception& e) {
        error = name + ": cannot be read as " + what + " (" + e.what() + ")";
    }
    return false;
}

}  // namespace game
