/*
 * Turns JSON library files into stage settings, symbols and sounds that are looked up by name.
 * Small typed readers check each value and throw with the place of the fault; Loader drives them
 * through the root file and its includes, and then checks what only the whole set can show. The
 * public calls catch the errors and take over the result only after that check, so faulty data
 * leaves the library's earlier contents as they were.
 */
#include "library.hpp"

#include "file_read.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Carries a finished message from a reader up to the public calls. It does not derive from
// std::exception, so they need a catch of its own for it.
struct LoadError {
    std::string message;
};

// Being noreturn, it can end a function that must give a value, as in color's hex helper.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw LoadError{where + ": " + what}; }

// A misspelt key stops the load instead of being silently dropped. Callers first make sure that
// obj is an object, since key() throws on the iterator of anything else.
void allowOnly(const json& obj, const std::string& where, std::initializer_list<const char*> keys) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) fail(where, "unknown field '" + it.key() + "'");
    }
}

double number(const json& v, const std::string& where) {
    if (!v.is_number()) fail(where, "expected a number");
    return v.get<double>();
}

// The JSON library keeps plain non-negative numbers as unsigned and negative ones as signed, so
// each kind is compared in its own type. 3000000000 is refused as too large, and 2.0 because it is
// held as a floating-point number.
int integer(const json& v, const std::string& where) {
    if (!v.is_number_integer()) fail(where, "expected a whole number");
    // Read as it stands, a number past an int's range would wrap around to some other number.
    const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                                             : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                   v.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) fail(where, "the whole number " + v.dump() + " is out of range");
    return v.get<int>();
}

std::string text(const json& v, const std::string& where) {
    if (!v.is_string()) fail(where, "expected a string");
    return v.get<std::string>();
}

bool boolean(const json& v, const std::string& where) {
    if (!v.is_boolean()) fail(where, "expected true or false");
    return v.get<bool>();
}

// Gives the channels as 0xRRGGBBAA. The short form doubles each digit and a missing alpha becomes
// ff, so "#f80" turns into "#ff8800" and then 0xff8800ff.
Color color(const json& v, const std::string& where) {
    std::string s = text(v, where);
    auto hex = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        fail(where, "bad colour '" + s + "'");
    };
    if (s.size() == 4 && s[0] == '#') s = std::string("#") + s[1] + s[1] + s[2] + s[2] + s[3] + s[3];
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail(where, "colour must be #rgb, #rrggbb or #rrggbbaa, not '" + s + "'");
    Color c = 0;
    for (std::size_t i = 1; i < s.size(); ++i) c = (c << 4) | static_cast<Color>(hex(s[i]));
    if (s.size() == 7) c = (c << 8) | 0xff;
    return c;
}

// A lone number is a span of one frame: 5 becomes [5, 5]. Both ends are included and count from 1,
// so with 10 frames [3, 10] passes, while [0, 2], [4, 3] and [3, 11] fail.
FrameSpan span(const json& v, int frameCount, const std::string& where) {
    FrameSpan f;
    if (v.is_number_integer()) {
        f.first = f.last = integer(v, where);
    } else if (v.is_array() && v.size() == 2) {
        f.first = integer(v[0], where);
        f.last = integer(v[1], where);
    } else {
        fail(where, "frames must be a frame number or [first, last]");
    }
    if (f.first < 1 || f.last < f.first || f.last > frameCount)
        fail(where, "frames [" + std::to_string(f.first) + ", " + std::to_string(f.last) + "] outside 1.." + std::to_string(frameCount));
    return f;
}

// A width or height of 0 passes and makes a Rect that counts as empty; x and y may be negative.
Rect rect(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 4) fail(where, "rect must be [x, y, width, height]");
    Rect r{number(v[0], where), number(v[1], where), number(v[2], where), number(v[3], where)};
    if (r.w < 0 || r.h < 0) fail(where, "rect has a negative size");
    return r;
}

// Fields left out keep TextStyle's defaults. The size is tested at the end, whether it was given
// or not.
TextStyle textStyle(const json& v, const std::string& where) {
    if (!v.is_object()) fail(where, "text must be an object");
    allowOnly(v, where, {"value", "size", "color", "align", "bold", "width", "height"});
    TextStyle t;
    if (v.contains("value")) t.text = text(v["value"], where + ".value");
    if (v.contains("size")) t.size = number(v["size"], where + ".size");
    if (v.contains("color")) t.color = color(v["color"], where + ".color");
    if (v.contains("bold")) t.bold = boolean(v["bold"], where + ".bold");
    if (v.contains("width")) t.width = number(v["width"], where + ".width");
    if (v.contains("height")) t.height = number(v["height"], where + ".height");
    if (v.contains("align")) {
        std::string a = text(v["align"], where + ".align");
        if (a == "left") t.align = Align::Left;
        else if (a == "center") t.align = Align::Center;
        else if (a == "right") t.align = Align::Right;
        else fail(where, "align must be left, center or right");
    }
    if (t.size <= 0) fail(where, "text size must be positive");
    return t;
}

// Reads the frame count before anything that names a frame, because labels, stops, spans and keys
// are checked against it. A child may name a symbol that has not been read yet, so those names are
// left to Loader::check().
Symbol symbol(const std::string& name, const json& v, const std::string& where) {
    if (!v.is_object()) fail(where, "a symbol must be an object");
    allowOnly(v, where, {"class", "frames", "labels", "stops", "graphics", "children"});
    Symbol s;
    s.name = name;
    if (v.contains("class")) s.className = text(v["class"], where + ".class");
    if (v.contains("frames")) s.frameCount = integer(v["frames"], where + ".frames");
    if (s.frameCount < 1) fail(where, "frames must be at least 1");
    if (v.contains("labels")) {
        if (!v["labels"].is_object()) fail(where, "labels must map names to frames");
        for (auto it = v["labels"].begin(); it != v["labels"].end(); ++it) {
            int f = integer(it.value(), where + ".labels." + it.key());
            if (f < 1 || f > s.frameCount) fail(where, "label '" + it.key() + "' names frame " + std::to_string(f) + " outside the timeline");
            s.labels[it.key()] = f;
        }
    }
    if (v.contains("stops")) {
        if (!v["stops"].is_array()) fail(where, "stops must be a list of frames");
        for (const auto& f : v["stops"]) {
            int n = integer(f, where + ".stops");
            if (n < 1 || n > s.frameCount) fail(where, "stop frame " + std::to_string(n) + " outside the timeline");
            s.stops.push_back(n);
        }
    }
    if (v.contains("graphics")) {
        if (!v["graphics"].is_array()) fail(where, "graphics must be a list");
        int i = 0;
        for (const auto& g : v["graphics"]) {
            // Positions in messages count from 0, so the third graphic is "graphics[2]".
            std::string w = where + ".graphics[" + std::to_string(i++) + "]";
            if (!g.is_object()) fail(w, "a graphic must be an object");
            allowOnly(g, w, {"frames", "rect", "fill", "image", "radius"});
            Graphic gr;
            gr.frames = g.contains("frames") ? span(g["frames"], s.frameCount, w + ".frames") : FrameSpan{1, s.frameCount};
            if (!g.contains("rect")) fail(w, "a graphic needs a rect");
            gr.rect = rect(g["rect"], w + ".rect");
            if (g.contains("fill")) gr.fill = color(g["fill"], w + ".fill");
            if (g.contains("image")) gr.image = text(g["image"], w + ".image");
            if (g.contains("radius")) gr.radius = number(g["radius"], w + ".radius");
            if (!gr.fill && gr.image.empty()) fail(w, "a graphic needs a fill or an image");
            // The ".." test looks at the plain text rather than at path steps, so a name such as
            // "a..b.png" is refused as well.
            if (!gr.image.empty() && (fs::path(gr.image).is_absolute() || gr.image.find("..") != std::string::npos))
                fail(w, "image paths stay inside the assets folder");
            s.graphics.push_back(std::move(gr));
        }
    }
    if (v.contains("children")) {
        if (!v["children"].is_array()) fail(where, "children must be a list");
        std::set<std::string> names;
        int i = 0;
        for (const auto& c : v["children"]) {
            std::string w = where + ".children[" + std::to_string(i++) + "]";
            if (!c.is_object()) fail(w, "a child must be an object");
            allowOnly(c, w, {"name", "symbol", "text", "frames", "x", "y", "scale", "scaleX", "scaleY", "alpha", "visible", "keys"});
            Placement p;
            if (c.contains("name")) p.name = text(c["name"], w + ".name");
            if (c.contains("symbol")) p.symbol = text(c["symbol"], w + ".symbol");
            if (c.contains("text")) p.text = textStyle(c["text"], w + ".text");
            // The two sides are equal when both a symbol and a text are given or when neither is.
            // An empty symbol string counts as not given.
            if (p.symbol.empty() == !p.text) fail(w, "a child is either a symbol or a text");
            p.frames = c.contains("frames") ? span(c["frames"], s.frameCount, w + ".frames") : FrameSpan{1, s.frameCount};
            if (c.contains("x")) p.x = number(c["x"], w + ".x");
            if (c.contains("y")) p.y = number(c["y"], w + ".y");
            // The common scale is read first so that scaleX or scaleY can override one axis: scale
            // 2 with scaleY 3 gives 2 across and 3 down. Keys below follow the same order.
            if (c.contains("scale")) p.scaleX = p.scaleY = number(c["scale"], w + ".scale");
            if (c.contains("scaleX")) p.scaleX = number(c["scaleX"], w + ".scaleX");
            if (c.contains("scaleY")) p.scaleY = number(c["scaleY"], w + ".scaleY");
            if (c.contains("alpha")) p.alpha = number(c["alpha"], w + ".alpha");
            if (c.contains("visible")) p.visible = boolean(c["visible"], w + ".visible");
            if (c.contains("keys")) {
                if (!c["keys"].is_array()) fail(w, "keys must be a list");
                for (const auto& k : c["keys"]) {
                    if (!k.is_object()) fail(w, "a key must be an object");
                    allowOnly(k, w + ".keys", {"frame", "x", "y", "scale", "scaleX", "scaleY", "alpha"});
                    Keyframe kf;
                    if (!k.contains("frame")) fail(w, "a key needs its frame");
                    kf.frame = integer(k["frame"], w + ".keys.frame");
                    // A key is held to the child's own span, set above, not to the whole timeline:
                    // a child on [5, 10] cannot have a key at frame 4.
                    if (!p.frames.contains(kf.frame)) fail(w, "key frame " + std::to_string(kf.frame) + " outside the child's frames");
                    if (k.contains("x")) kf.x = number(k["x"], w + ".keys.x");
                    if (k.contains("y")) kf.y = number(k["y"], w + ".keys.y");
                    if (k.contains("scale")) kf.scaleX = kf.scaleY = number(k["scale"], w + ".keys.scale");
                    if (k.contains("scaleX")) kf.scaleX = number(k["scaleX"], w + ".keys.scaleX");
                    if (k.contains("scaleY")) kf.scaleY = number(k["scaleY"], w + ".keys.scaleY");
                    if (k.contains("alpha")) kf.alpha = number(k["alpha"], w + ".keys.alpha");
                    p.keys.push_back(kf);
                }
            }
            s.children.push_back(std::move(p));
        }
    }
    return s;
}

// Reads under the default cap and turns a failure into a LoadError, so callers get either the
// whole text or a throw.
std::string readFile(const fs::path& p) {
    std::string text, why;
    if (!readWholeFile(p, text, why)) throw LoadError{cannotRead(p, why)};
    return text;
}

// The state of one load, kept apart from the Library so that an error part-way just drops it.
// Includes recurse through loadFile and loadText on the same object, which is how a second stage
// or a repeated symbol is noticed across files.
struct Loader {
    StageSettings stage;
    bool stageSet = false;
    std::map<std::string, Symbol> symbols;
    std::map<std::string, std::string> sounds;
    std::set<std::string> visiting;  // every file read, by its canonical path
    struct Reading {
        std::string key, shown;
    };
    std::vector<Reading> reading;  // the files being read: the root first, then what each includes
    fs::path assetDir;

    void loadFile(const fs::path& path) {
        // The canonical form makes different spellings of a path, and links to the same file,
        // compare equal. The weak form also takes a path that does not exist, which leaves a
        // missing file to readFile and its clearer message.
        std::string key = fs::weakly_canonical(path).string();
        const std::string shown = path.lexically_normal().string();
        // A file inside its own includes would be read without end; the message names the ring.
        auto again = std::find_if(reading.begin(), reading.end(), [&](const Reading& r) { return r.key == key; });
        if (again != reading.end()) {
            std::string chain;
            // Starts at the earlier reading of the same file. If a.json includes b.json and that
            // includes a.json, the chain reads "a.json > b.json > a.json".
            for (auto it = again; it != reading.end(); ++it) chain += it->shown + " > ";
            fail(again->shown, "includes itself: " + chain + shown);
        }
        // Entries in visiting stay after a file is done, so a file reached by two separate routes
        // is refused here. The ring test has to come first, because a file in a ring is in this
        // set too and would get the less telling message.
        if (visiting.count(key)) fail(shown, "is included twice");
        visiting.insert(key);
        // Pushed before the text is loaded, so that nested includes can see it. A throw skips the
        // pop below, but then the whole Loader is discarded.
        reading.push_back({key, shown});
        loadText(readFile(path), path.parent_path(), path.string());
        reading.pop_back();
    }

    void loadText(const std::string& src, const fs::path& dir, const std::string& where) {
        json doc;
        try {
            doc = json::parse(src);
        } catch (const json::parse_error& e) {
            fail(where, std::string("is not valid JSON (") + e.what() + ")");
        }
        if (!doc.is_object()) fail(where, "must hold a JSON object");
        // "comment" is allowed but never read, as JSON has no comments of its own.
        allowOnly(doc, where, {"stage", "include", "sounds", "symbols", "comment"});
        if (doc.contains("stage")) stageOf(doc["stage"], where);
        if (doc.contains("sounds")) {
            if (!doc["sounds"].is_object()) fail(where, "sounds must map names to files");
            // Sound paths start from assetDir even when an included file in another folder names
            // them, whereas include paths start from the folder of the file that holds them. A
            // name given again replaces the earlier sound.
            for (auto it = doc["sounds"].begin(); it != doc["sounds"].end(); ++it)
                sounds[it.key()] = (assetDir / text(it.value(), where + ".sounds." + it.key())).string();
        }
        if (doc.contains("symbols")) {
            if (!doc["symbols"].is_object()) fail(where, "symbols must map names to symbols");
            for (auto it = doc["symbols"].begin(); it != doc["symbols"].end(); ++it) {
                if (symbols.count(it.key())) fail(where, "symbol '" + it.key() + "' is defined twice");
                symbols.emplace(it.key(), symbol(it.key(), it.value(), where + ": " + it.key()));
            }
        }
        // Includes are followed after this file's own entries, so a symbol defined in both is
        // reported at the included file, and a sound named in both ends with the included file's
        // path.
        if (doc.contains("include")) {
            if (!doc["include"].is_array()) fail(where, "include must be a list of files");
            for (const auto& inc : doc["include"]) loadFile(dir / text(inc, where + ".include"));
        }
    }

    void stageOf(const json& s, const std::string& where) {
        if (stageSet) fail(where, "the stage is set twice");
        if (!s.is_object()) fail(where, "stage must be an object");
        allowOnly(s, where + ".stage", {"width", "height", "fps", "root", "background"});
        stageSet = true;
        if (s.contains("width")) stage.width = number(s["width"], where + ".stage.width");
        if (s.contains("height")) stage.height = number(s["height"], where + ".stage.height");
        if (s.contains("fps")) stage.fps = number(s["fps"], where + ".stage.fps");
        if (s.contains("root")) stage.root = text(s["root"], where + ".stage.root");
        if (s.contains("background")) stage.background = color(s["background"], where + ".stage.background");
        // Tested once all fields are read, so the values in force are checked together, given or
        // default. A rate of 0.5 passes; 0 and 241 do not.
        if (stage.width <= 0 || stage.height <= 0 || stage.fps <= 0 || stage.fps > 240)
            fail(where, "stage size and frame rate must be positive (fps at most 240)");
    }

    // Must wait until every file is in, since a child may use a symbol from a file read later.
    // Unknown names are refused before refuseLoops(), which counts on finding each child's symbol.
    // A library without a root symbol is accepted.
    void check() {
        if (!stageSet) fail("library", "no file sets the stage");
        if (!stage.root.empty() && !symbols.count(stage.root)) fail("library", "the root symbol '" + stage.root + "' is not defined");
        for (const auto& [name, s] : symbols)
            for (const auto& p : s.children)
                if (!p.symbol.empty() && !symbols.count(p.symbol))
                    fail("symbol '" + name + "'", "child '" + p.name + "' uses the unknown symbol '" + p.symbol + "'");
        refuseLoops();
    }

    // A symbol that holds itself, directly or through others, on any frame would be built without
    // end. A walk over the child graph with its own stack, so a long chain cannot overflow ours.
    void refuseLoops() const {
        // OnPath marks a symbol whose children are still being followed, and meeting one again
        // means a ring. Done marks one whose whole subtree has been followed without a ring, so a
        // symbol used in many places is walked once. Unseen must stay first: mark[] gives a new
        // name the enum's zero value.
        enum class Mark { Unseen, OnPath, Done };
        std::map<std::string, Mark> mark;
        struct Step {
            const Symbol* symbol;
            std::size_t next = 0;  // the next child to follow
        };
        // Starting from each symbol in turn also covers those that the stage's root never reaches.
        for (const auto& [start, first] : symbols) {
            if (mark[start] != Mark::Unseen) continue;
            std::vector<Step> path{{&first}};
            mark[start] = Mark::OnPath;
            while (!path.empty()) {
                Step& top = path.back();
                if (top.next == top.symbol->children.size()) {
                    mark[top.symbol->name] = Mark::Done;
                    path.pop_back();
                    continue;
                }
                // The index moves on before the child is entered, so the walk carries on with the
                // next child when it comes back to this symbol.
                const std::string& child = top.symbol->children[top.next++].symbol;
                if (child.empty()) continue;  // a text field
                Mark& m = mark[child];
                if (m == Mark::Done) continue;
                if (m == Mark::OnPath) {
                    std::string chain;
                    bool in = false;
                    // The path may begin with symbols that only lead to the ring, and these are
                    // left out. With the path a, b, c and the child b, the chain reads "b > c >
                    // b".
                    for (const Step& s : path) {
                        in = in || s.symbol->name == child;
                        if (in) chain += s.symbol->name + " > ";
                    }
                    fail("symbol '" + child + "'", "contains itself: " + chain + child);
                }
                m = Mark::OnPath;
                // The push may move the steps in memory and leave top dangling, so top is not used
                // after it and is fetched again on the next turn.
                path.push_back({&symbols.at(child)});
            }
        }
    }
};

}  // namespace

// The root file's folder becomes the asset folder. The second catch takes what the JSON and
// filesystem libraries throw; error is written only on failure.
bool Library::loadFile(const std::string& path, std::string& error) {
    try {
        Loader l;
        l.assetDir = fs::path(path).parent_path();
        l.loadFile(path);
        l.check();
        stage_ = l.stage;
        symbols_ = std::move(l.symbols);
        sounds_ = std::move(l.sounds);
        assetDir_ = l.assetDir.string();
        return true;
    } catch (const LoadError& e) {
        error = e.message;
    } catch (const std::exception& e) {
        error = path + ": " + e.what();
    }
    return false;
}

// Includes and sounds are found from baseDir, and messages give "library" as the place. The text
// has no path of its own, so only the files it includes are watched for repeats and rings.
bool Library::loadText(const std::string& src, const std::string& baseDir, std::string& error) {
    try {
        Loader l;
        l.assetDir = baseDir;
        l.loadText(src, baseDir, "library");
        l.check();
        stage_ = l.stage;
        symbols_ = std::move(l.symbols);
        sounds_ = std::move(l.sounds);
        assetDir_ = baseDir;
        return true;
    } catch (const LoadError& e) {
        error = e.message;
    } catch (const std::exception& e) {
        error = std::string("library: ") + e.what();
    }
    return false;
}

// Reads the stage from this one file without following includes or reading symbols, so it gives
// false when the stage is set in an included file. On false, out is untouched and the reason is
// dropped.
bool Library::readStage(const std::string& path, StageSettings& out) {
    try {
        const json doc = json::parse(readFile(path));
        if (!doc.is_object() || !doc.contains("stage")) return false;
        Loader l;
        l.stageOf(doc["stage"], path);
        out = l.stage;
        return true;
    } catch (const LoadError&) {
    } catch (const std::exception&) {
    }
    return false;
}

// Null for an unknown name. The pointer leads into symbols_ and goes stale when a later successful
// load replaces the map.
const Symbol* Library::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

// By the rule of the path / operator, an absolute argument would replace the asset folder
// altogether; symbol() refuses such paths for images.
std::string Library::resolve(const std::string& relative) const { return (fs::path(assetDir_) / relative).string(); }

}  // namespace eng
