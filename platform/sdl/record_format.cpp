#include "record_format.hpp"

#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdlhost {

using nlohmann::json;

namespace {

// Walks the parser's events and keeps the top-level values. A value is held back until the next
// key or the end of the object shows that it was read whole, so damage after it drops it too.
class Collector {
public:
    bool null() { return scalar(Pending::Null, {}); }
    bool boolean(bool) { return scalar(Pending::WrongKind, {}); }
    bool number_integer(json::number_integer_t v) { return scalar(Pending::Value, static_cast<double>(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return scalar(Pending::Value, static_cast<double>(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return scalar(Pending::Value, v); }
    bool string(json::string_t& v) { return scalar(Pending::Value, std::move(v)); }
    bool binary(json::binary_t&) { return scalar(Pending::WrongKind, {}); }

    bool start_object(std::size_t) { return open(); }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        if (depth_ == 0) return notAnObject();
        return open();
    }
    bool end_array() { return close(); }

    bool key(json::string_t& k) {
        if (depth_ != 1) return true;  // a key inside a value of the wrong kind
        commit();
        key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    ParsedRecord result() {
        ParsedRecord r;
        if (!error_.empty()) r.fault = "is damaged (" + excerpt(error_) + ")";
        else if (notObject_) r.fault = "is damaged (not a JSON object)";
        else if (!wrong_.empty()) {
            std::string keys;
            for (const std::string& k : wrong_) keys += (keys.empty() ? "" : ", ") + k;
            r.fault = "holds values that are neither numbers nor texts (" + excerpt(keys) + ")";
        }
        if (!notObject_) r.values = std::move(values_);
        return r;
    }

private:
    enum class Pending { None, Null, WrongKind, Value };

    bool scalar(Pending kind, eng::RecordValue v) {
        if (depth_ == 0) return notAnObject();
        if (depth_ == 1) {
            pending_ = kind;
            value_ = std::move(v);
        }
        return true;
    }
    bool open() {
        if (depth_ == 1) pending_ = Pending::WrongKind;  // an object or a list as a value
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        if (depth_ == 0) commit();  // the end of the record: its last value was whole
        return true;
    }
    bool notAnObject() {
        notObject_ = true;
        return false;
    }
    void commit() {
        if (!key_) return;
        switch (pending_) {
            case Pending::Value: values_[*key_] = std::move(value_); break;
            case Pending::Null: values_.erase(*key_); break;  // null is a value that was never set
            case Pending::WrongKind:
                values_.erase(*key_);
                if (seenWrong_.insert(*key_).second) wrong_.push_back(*key_);
                break;
            case Pending::None: break;
        }
        key_.reset();
        pending_ = Pending::None;
    }

    int depth_ = 0;
    std::optional<std::string> key_;
    Pending pending_ = Pending::None;
    eng::RecordValue value_;
    RecordValues values_;
    std::vector<std::string> wrong_;  // in the order the file has them
    std::set<std::string> seenWrong_;
    std::string error_;
    bool notObject_ = false;
};

}  // namespace

ParsedRecord parseRecord(std::string_view text) {
    Collector c;
    try {
        json::sax_parse(text.begin(), text.end(), &c);
    } catch (const std::exception& e) {
        // The parser reports through the collector; this is only out of memory and the like.
        ParsedRecord r;
        r.fault = "is damaged (" + excerpt(e.what()) + ")";
        return r;
    }
    return c.result();
}

std::string formatRecord(const RecordValues& values) {
    json doc = json::object();
    for (const auto& [k, v] : values) {
        if (const double* d = std::get_if<double>(&v)) {
            if (std::isfinite(*d)) doc[k] = *d;
            else doc[k] = nullptr;
        } else {
            doc[k] = std::get<std::string>(v);
        }
    }
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string excerpt(std::string_view text, std::size_t max) {
    std::string out;
    std::size_t n = std::min(text.size(), max);
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // not inside a character
    out.reserve(n + 40);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (n < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

}  // namespace sdlhost
