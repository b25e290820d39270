#include "record_format.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.hpp"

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
        if (!error_.empty()) r.fault = "is damaged (" + eng::excerptForLog(error_) + ")";
        else if (notObject_) r.fault = "is damaged (not a JSON object)";
        else if (!wrong_.empty()) {
            std::string keys;
            for (const std::string& k : wrong_) keys += (keys.empty() ? "" : ", ") + k;
            r.fault = "holds values that are neither numbers nor texts (" + eng::excerptForLog(keys) + ")";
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
        r.fault = "is damaged (" + eng::excerptForLog(e.what()) + ")";
        return r;
    }
    return c.result();
}

namespace {

json toJson(const eng::RecordValue& v) {
    if (const double* d = std::get_if<double>(&v)) return std::isfinite(*d) ? json(*d) : json(nullptr);
    return json(std::get<std::string>(v));
}

std::string dumped(const json& j, int indent) { return j.dump(indent, ' ', false, json::error_handler_t::replace); }

json toJson(const RecordValues& values) {
    json doc = json::object();
    for (const auto& [k, v] : values) doc[k] = toJson(v);
    return doc;
}

}  // namespace

std::string formatRecord(const RecordValues& values) { return dumped(toJson(values), 2) + "\n"; }

FittedRecord formatRecordWithin(const RecordValues& values, std::size_t limit, const std::set<std::string>& mayLeaveOut) {
    FittedRecord out;
    out.text = formatRecord(values);
    if (out.text.size() <= limit) return out;
    json doc = toJson(values);
    out.text = dumped(doc, -1) + "\n";
    if (out.text.size() <= limit) return out;

    // What each value that may go takes on the line: its key, the colon, the value and a comma.
    std::vector<std::pair<std::size_t, std::string>> sizes;
    for (const auto& [k, v] : values)
        if (mayLeaveOut.count(k)) sizes.emplace_back(dumped(json(k), -1).size() + dumped(toJson(v), -1).size() + 2, k);
    std::sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    std::size_t next = 0;
    while (out.text.size() > limit) {
        if (next == sizes.size()) {
            out.text.clear();
            return out;
        }
        // Enough to make up the excess, then the text itself tells whether it fits.
        std::size_t freed = 0;
        const std::size_t excess = out.text.size() - limit;
        while (next < sizes.size() && freed < excess) {
            freed += sizes[next].first;
            doc.erase(sizes[next].second);
            out.leftOut.push_back(sizes[next].second);
            ++next;
        }
        out.text = dumped(doc, -1) + "\n";
    }
    // Fewer values may now fit the form laid out for reading.
    std::string pretty = dumped(doc, 2) + "\n";
    if (pretty.size() <= limit) out.text = std::move(pretty);
    return out;
}

}  // namespace sdlhost
