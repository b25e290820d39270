// Every text of the game stays inside its box, in every language: the game is played through every
// screen, panel and dialog that shows text (the route of the language review scripts, with the
// language picked on the title's picker), and after every step each text on the stage is laid out
// with the window host's fonts and layout code and placed as the window host places it. Its ink
// must lie inside its field's box, and, when the field stands on the box drawn behind it (the
// graphics of the nearest clip above it that has any), inside that too: a new text or a moved
// field cannot overflow unseen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/draw_list.hpp"
#include "engine/library.hpp"
#include "engine/registry.hpp"
#include "engine/text_field.hpp"
#include "game/game.hpp"
#include "game/game_assets.hpp"
#include "platform/headless/headless_host.hpp"
#include "platform/sdl/text_layout.hpp"

namespace {

sdlhost::FontSet& fonts() {
    static sdlhost::FontSet f;
    return f;
}

struct Game {
    eng::Library library;
    game::GameAssets assets;
    eng::Registry registry;
    std::string error;
    bool ok = false;
    Game() {
        const std::string dir = GAME_ASSET_DIR;
        ok = library.loadFile(dir + "/library.json", error) && game::loadGameAssets(dir, assets, error);
        if (ok) game::registerGame(registry, assets);
    }
};

// Ink in stage units; empty when left > right.
struct Box {
    double l = 1, t = 1, r = 0, b = 0;
    bool empty() const { return l > r; }
    void add(const Box& o) {
        if (o.empty()) return;
        if (empty()) *this = o;
        else l = std::min(l, o.l), t = std::min(t, o.t), r = std::max(r, o.r), b = std::max(b, o.b);
    }
};

Box boxOf(const eng::Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }

// The ink of a text item as the window host draws it on a stage-sized window: laid out at the
// larger of its two scales, shrunk on the other, its lines centred on the field's box, and a
// line wider than the box growing out from where it is aligned.
Box inkOf(const eng::DrawItem& d) {
    const eng::TextStyle& s = d.text->style();
    const double ux = std::abs(d.scaleX), uy = std::abs(d.scaleY), unit = std::max(ux, uy);
    sdlhost::TextRequest req{s.text, static_cast<int>(std::lround(s.size * unit)), s.bold, s.align,
                             static_cast<int>(std::lround(s.width * unit)), static_cast<int>(std::lround(s.height * unit)), 0, 0};
    if (req.px <= 0 || s.text.empty()) return {};
    SDL_Surface* surf = sdlhost::layoutText(fonts(), req);
    if (!surf) return {};
    Box ink;
    for (int y = 0; y < surf->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
        for (int x = 0; x < surf->w; ++x)
            if ((row[x] >> 24) > 64) ink.add({double(x), double(y), double(x + 1), double(y + 1)});
    }
    const double sx = ux / unit, sy = uy / unit;
    double left = d.rect.x;
    const double extra = (surf->w - req.boxWidth) * sx;
    if (extra > 0) left -= s.align == eng::Align::Center ? extra / 2 : s.align == eng::Align::Right ? extra : 0;
    const double top = d.rect.y + (d.rect.h - surf->h * sy) / 2;  // the painter rounds nothing here either
    SDL_FreeSurface(surf);
    if (ink.empty()) return ink;
    return {left + ink.l * sx, top + ink.t * sy, left + ink.r * sx, top + ink.b * sy};
}

// What reaches out of `inside`, for a message; empty when nothing does. Half a unit is rounding.
std::string overflow(const Box& ink, const Box& inside) {
    const double slack = 0.5;
    std::ostringstream out;
    if (ink.l < inside.l - slack) out << " left by " << inside.l - ink.l;
    if (ink.r > inside.r + slack) out << " right by " << ink.r - inside.r;
    if (ink.t < inside.t - slack) out << " top by " << inside.t - ink.t;
    if (ink.b > inside.b + slack) out << " bottom by " << ink.b - inside.b;
    return out.str();
}

std::string pathOf(const eng::Clip* c) {
    std::string p;
    for (; c && c->parent(); c = c->parent()) p = c->name() + (p.empty() ? "" : "." + p);
    return p;
}

// The route through every screen with text, in the language of table `table`.
std::vector<std::string> routeFor(int table) {
    std::ifstream in(std::string(GAME_TEST_DIR) + "/languages/pictures/thai.shot");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') lines.push_back(std::regex_replace(l, std::regex(R"(^press langbox\.lb\d+$)"), "press langbox.lb" + std::to_string(table)));
    return lines;
}

TEST(TextsInTheirBoxes, EveryTextOfEveryScreenStaysInsideItsBoxInEveryLanguage) {
    static Game g;
    ASSERT_TRUE(g.ok) << g.error;
    ASSERT_FALSE(fonts().empty());
    std::map<std::string, std::string> faults;  // one line per field and text
    std::map<std::string, Box> laid;             // ink by what decides it, laid out once
    int checked = 0;
    for (int table = 1; table <= 33; ++table) {
        const std::string language = g.assets.languages[static_cast<std::size_t>(table - 1)].code;
        const std::vector<std::string> route = routeFor(table);
        ASSERT_GT(route.size(), 50u) << "the route of the language review scripts was not found";
        headless::HeadlessHost host(g.library, g.registry, 1);
        host.showRoot();
        std::vector<eng::DrawItem> items;
        for (const std::string& line : route) {
            std::istringstream w(line);
            std::string cmd, a, b;
            w >> cmd >> a >> b;
            if (cmd == "tick") host.tick(std::stoi(a));
            else if (cmd == "wait") host.advance(std::stod(a));
            else if (cmd == "press" && !b.empty()) host.pressAt({std::stod(a), std::stod(b)});
            else if (cmd == "press") ASSERT_TRUE(host.press(a)) << language << ": no clip " << a << " on the route";
            else if (cmd == "release") host.release();
            else if (cmd == "key") host.backKey();
            else if (cmd != "shot") FAIL() << "a step the route does not know: " << line;
            items.clear();
            eng::collectDrawList(host.runtime().stage(), items);
            for (const eng::DrawItem& d : items) {
                if (d.kind != eng::DrawItem::Kind::Text || d.text->text().empty()) continue;
                const eng::TextStyle& s = d.text->style();
                std::ostringstream key;
                key << s.text << '\x1f' << s.size << '/' << s.width << 'x' << s.height << (s.bold ? 'b' : 'r') << int(s.align) << '@'
                    << d.scaleX << 'x' << d.scaleY;
                // Laid out once, at the stage's origin; moved to where the field is.
                auto it = laid.find(key.str());
                if (it == laid.end()) {
                    eng::DrawItem atOrigin = d;
                    atOrigin.rect.x = atOrigin.rect.y = 0;
                    it = laid.emplace(key.str(), inkOf(atOrigin)).first;
                }
                Box ink = it->second;
                ink = {ink.l + d.rect.x, ink.t + d.rect.y, ink.r + d.rect.x, ink.b + d.rect.y};
                ++checked;
                if (ink.l > ink.r) continue;
                // The box drawn behind the field: the graphics of its nearest clip that has any.
                Box behind;
                for (const eng::Clip* c = d.clip->parent(); c && behind.empty(); c = c->parent())
                    for (const eng::DrawItem& o : items)
                        if (o.clip == c && o.kind != eng::DrawItem::Kind::Text) behind.add(boxOf(o.rect));
                const std::string where = language + " " + pathOf(d.clip) + " \"" + s.text + "\":";
                if (std::string out = overflow(ink, boxOf(d.rect)); !out.empty()) faults.emplace(where, "field's box" + out);
                else if (const double cx = d.rect.x + d.rect.w / 2, cy = d.rect.y + d.rect.h / 2;
                         !behind.empty() && cx > behind.l && cx < behind.r && cy > behind.t && cy < behind.b)  // on it, not a caption beside it
                    if (std::string past = overflow(ink, behind); !past.empty()) faults.emplace(where, "box drawn behind it" + past);
            }
        }
    }
    EXPECT_GT(checked, 33 * 100) << "too few texts were seen: the route no longer reaches the screens";
    for (const auto& [where, out] : faults) ADD_FAILURE() << where << " its ink reaches out of the " << out;
}

}  // namespace
