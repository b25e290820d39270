/*
 * Checks which addresses are handed on to be opened and which are held back. A table of single
 * addresses goes through the predicate first. Then the browser class gets a callback that records
 * what reaches it, so nothing is really opened, while a log capture collects the refusals.
 */
#include "platform/sdl/url_filter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"
#include "platform/sdl/sdl_browser.hpp"

namespace {

TEST(UrlFilter, OpensOnlyWebAndStoreAddresses) {
    struct Case {
        const char* url;
        bool open;
    } cases[] = {
        {"https://store.example.com/developer/lagoonette-games", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/A", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"mailto:someone@example.com", false},
        {"", false},
        {"https:", false},
        // A store address with nothing after its colon names nothing to open.
        {"market:", false},
        {"MARKET:", false},
        {"https:example.com", false},
        {"example.com", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nx", false},
        {" https://example.com", false},
        {"xhttps://example.com", false},
    };
    // The address is printed in quotes on failure, since some rows are empty or differ just by a
    // space or line break.
    for (const Case& c : cases) EXPECT_EQ(sdlhost::isOpenableUrl(c.url), c.open) << '"' << c.url << '"';
}

TEST(UrlFilter, BrowserRefusesWithALogLineAndOpensTheRest) {
    std::vector<std::string> opened, log;
    // The callback receives a view, so the line is copied into a string the test owns. The capture
    // stands before the first openUrl() call, or a refusal could go unrecorded.
    eng::LogCapture capture([&](std::string_view l) { log.emplace_back(l); });
    sdlhost::SdlBrowser b([&](const char* u) {
        opened.emplace_back(u);
        return true;
    });
    b.openUrl("file:///home/player/.ssh/id_rsa");
    b.openUrl("https://store.example.com/app/1");
    b.openUrl("market://details?id=x");
    b.openUrl("https://x/\r\nrefused");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example.com/app/1", "market://details?id=x"}));
    // Two of the four addresses are refused and the opened ones add no line. This must stop the
    // test on failure, as log[0] and log[1] are indexed below.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("refused"), std::string::npos);
    EXPECT_NE(log[0].find("file:///home/player/.ssh/id_rsa"), std::string::npos);
    // A refused address cannot break the log into forged lines.
    EXPECT_EQ(log[1].find('\n'), std::string::npos);
    EXPECT_EQ(log[1].find('\r'), std::string::npos);
}

}  // namespace
