// The players' documents (docs/players-install.txt, which becomes INSTALL.txt
// in the zip, and the README's "For players") held to the plug-in they
// describe: the welcome notification's text as the plug-in posts it, the
// game build the native list was taken from, the typed entry's slide-in as
// it runs, and every page of the menu's catalogue with its title and its
// rows in order. A row renamed, added or moved, or a text changed, fails
// here until both documents say it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/native_list.h"
#include "menu/menu_state.h"
#include "menu/pages/pages.h"
#include "menu/rows.h"
#include "support/menu_driver.h"
#include "support/menu_engine.h"

namespace players_documents {
namespace {

std::string documentText(const char* relative) {
    std::ifstream in(std::filesystem::path(VEXLOR_SOURCE_DIR) / relative);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_FALSE(all.str().empty()) << relative << " is missing or empty";
    return all.str();
}

// The text with every run of white space one space: a quoted text may be
// wrapped across lines.
std::string joinedWords(const std::string& text) {
    return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

struct Document {
    const char* name;
    std::string words;  // joinedWords of the whole text
};

std::vector<Document> playersDocuments() {
    return {{"INSTALL.txt (docs/players-install.txt)", joinedWords(documentText("docs/players-install.txt"))},
            {"README.md", joinedWords(documentText("README.md"))}};
}

// A page as a document lists it, or as the menu draws it: its title and its
// rows' labels in order (a link's label without its arrow).
struct Page {
    std::string title;
    std::vector<std::string> rows;
    bool operator==(const Page&) const = default;
};

// The documents list the pages in an order of their own (the first page,
// then where its rows lead); compared by title.
std::vector<Page> byTitle(std::vector<Page> pages) {
    std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.title < b.title; });
    return pages;
}

void PrintTo(const Page& page, std::ostream* out) {
    *out << "\n  \"" << page.title << "\":";
    for (const std::string& row : page.rows) *out << " \"" << row << "\"";
}

std::vector<std::string> linesOfText(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> quotedTexts(const std::string& text) {
    static const std::regex Quoted("\"([^\"]*)\"");
    std::vector<std::string> found;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), Quoted); m != std::sregex_iterator(); ++m)
        found.push_back((*m)[1]);
    return found;
}

// The README's table after "**What the rows do.**": | Page | Row | What it
// does |. A page cell starts a page, named by its first quoted text; every
// quoted text of a row cell is one of its rows.
std::vector<Page> readmePages(const std::string& readme) {
    std::vector<Page> pages;
    bool inSection = false, inTable = false;
    for (const std::string& line : linesOfText(readme)) {
        if (line.rfind("**What the rows do.**", 0) == 0) inSection = true;
        if (!inSection) continue;
        if (line.rfind("| Page | Row |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        if (line.rfind("|", 0) != 0) break;
        std::vector<std::string> cells;
        std::stringstream split(line.substr(1));
        for (std::string cell; std::getline(split, cell, '|');) cells.push_back(cell);
        if (cells.size() < 2) continue;
        if (const std::vector<std::string> named = quotedTexts(cells[0]); !named.empty())
            pages.push_back({named[0], {}});
        if (pages.empty()) continue;
        for (const std::string& row : quotedTexts(cells[1])) pages.back().rows.push_back(row);
    }
    return pages;
}

// INSTALL.txt's chapter "What the rows do", up to the next chapter (a line
// underlined with dashes): a line ending in "TITLE": starts a page; a line
// indented by exactly two spaces names rows, its labels up to the first
// two spaces or " (", several separated by ", ".
std::vector<Page> installPages(const std::string& install) {
    static const std::regex PageLine("^\\S.*\"([^\"]+)\":$");
    static const std::regex Underline("^-+$");
    const std::vector<std::string> lines = linesOfText(install);
    std::vector<Page> pages;
    bool inChapter = false;
    for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
        const bool chapter = std::regex_match(lines[n + 1], Underline) && !lines[n].empty();
        if (chapter) {
            if (inChapter) break;
            inChapter = lines[n] == "What the rows do";
            continue;
        }
        if (!inChapter) continue;
        std::smatch m;
        if (std::regex_match(lines[n], m, PageLine)) {
            pages.push_back({m[1], {}});
            continue;
        }
        if (pages.empty() || lines[n].size() < 3 || lines[n].rfind("  ", 0) != 0 || lines[n][2] == ' ') continue;
        const std::string named = lines[n].substr(2, std::min(lines[n].find("  ", 2), lines[n].find(" (", 2)) - 2);
        std::size_t from = 0;
        for (std::size_t comma; (comma = named.find(", ", from)) != std::string::npos; from = comma + 2)
            pages.back().rows.push_back(named.substr(from, comma - from));
        pages.back().rows.push_back(named.substr(from));
    }
    return pages;
}

class PlayersDocumentsOnThePages : public MenuEngineTest {
protected:
    // Every page of the catalogue, shown by its number: its title and all
    // its rows. A page of more rows than the window holds is drawn once
    // more with the cursor on its last row, which shows the rest.
    std::vector<Page> cataloguePages(std::vector<PageNumber>& untitledWithRows) {
        startEngine(pageCatalogue);
        std::vector<Page> pages;
        for (PageNumber page = FirstPage; page < pageCatalogue.count; ++page) {
            menuState.currentPage = page;
            menuState.currentOption = 1;
            frames(2);
            std::vector<std::string> rows = rowLabels();
            const int total = counter().second;
            if (total > VisibleRows) {
                menuState.currentOption = static_cast<std::uint16_t>(total);
                frames(1);
                const std::vector<std::string> last = rowLabels();
                EXPECT_EQ(last.size(), static_cast<std::size_t>(VisibleRows));
                rows.resize(static_cast<std::size_t>(total - VisibleRows));
                rows.insert(rows.end(), last.begin(), last.end());
            }
            for (std::string& row : rows) {
                const std::string arrow = VEXLOR_LINK_ARROW;
                if (row.size() > arrow.size() && row.compare(row.size() - arrow.size(), arrow.size(), arrow) == 0)
                    row.resize(row.size() - arrow.size());
            }
            if (title() == nullptr) {
                if (!rows.empty()) untitledWithRows.push_back(page);
                continue;
            }
            pages.push_back({title()->text, rows});
        }
        return pages;
    }
};

// Both documents list the pages the menu has, each with its rows as the
// menu draws them, in order (the pages in an order of their own); the untitled page, where the links that lead
// nowhere yet go, is the empty page the documents speak of.
TEST_F(PlayersDocumentsOnThePages, ListEveryPageWithItsRowsInOrder) {
    std::vector<PageNumber> untitledWithRows;
    const std::vector<Page> menu = byTitle(cataloguePages(untitledWithRows));
    ASSERT_GE(menu.size(), 7u) << "the catalogue read as it draws";
    EXPECT_TRUE(untitledWithRows.empty()) << "a page without a title draws rows; the documents call it empty";

    EXPECT_EQ(byTitle(installPages(documentText("docs/players-install.txt"))), menu)
        << "INSTALL.txt's \"What the rows do\" against the menu's pages";
    EXPECT_EQ(byTitle(readmePages(documentText("README.md"))), menu)
        << "the README's table of pages and rows against the menu's pages";
    for (const Document& d : playersDocuments())
        EXPECT_NE(d.words.find("an empty page"), std::string::npos) << d.name;
}

// The readers themselves, on a small table and chapter of each kind: a
// renamed or added row would otherwise pass unseen if a reader found nothing.
TEST(PlayersDocumentsReaders, ReadPagesAndRowsAsTheDocumentsWriteThem) {
    const std::string readme =
        "**What the rows do.** text\n\n"
        "| Page | Row | What it does |\n|---|---|---|\n"
        "| \"Main\" (first page) | \"One\" (one), \"Two\" | links |\n"
        "| | \"Three\" | shows \"not a row\" |\n"
        "| \"Other\" | \"Four\" | x |\n\n"
        "| Page | Row | What it does |\n| \"After\" | \"Table\" | x |\n";
    EXPECT_EQ(readmePages(readme), (std::vector<Page>{{"Main", {"One", "Two", "Three"}}, {"Other", {"Four"}}}));

    const std::string install =
        "Keys\r\n----\r\nFirst page, \"Not\":\r\n  Outside                   not read\r\n\r\n"
        "What the rows do\r\n----------------\r\nThe labels.\r\n\r\n"
        "First page, \"Main: Page\":\r\n"
        "  One (one)                          what it does\r\n"
        "                                     more of it\r\n"
        "  ---Heading---                      a heading (head)\r\n"
        "  Two, Three, Four\r\n"
        "Prose about \"Main\".\r\n\r\n"
        "Other, \"Other\":\r\n  Five\r\n\r\n"
        "Good to know\r\n------------\r\nLast, \"Last\":\r\n  Six\r\n";
    EXPECT_EQ(installPages(install), (std::vector<Page>{{"Main: Page", {"One", "---Heading---", "Two", "Three", "Four"}},
                                                        {"Other", {"Five"}}}));
}

using PlayersDocuments = MenuDriver;

// The welcome notification a player looks for, as the plug-in posts it on
// the first opening.
TEST_F(PlayersDocuments, QuoteTheWelcomeNotificationThePluginPosts) {
    openMenu();
    ASSERT_EQ(host.world.screen.notifications.size(), 1u);
    const std::string quoted = "\"" + host.world.screen.notifications[0].text + "\"";
    for (const Document& d : playersDocuments())
        EXPECT_NE(d.words.find(quoted), std::string::npos) << d.name << " does not quote " << quoted;
}

TEST_F(PlayersDocuments, NameTheGameBuildTheNativeListWasTakenFrom) {
    const std::string build = "game build " + std::to_string(NativesGameBuild);
    for (const Document& d : playersDocuments())
        EXPECT_NE(d.words.find(build), std::string::npos) << d.name << " does not name " << build;
}

// The typed entry's box, the only rectangle drawn while the entry runs,
// slides in from the right a step a frame until it stands where it stays;
// the documents give those frames and the seconds they last at 60 frames a
// second.
TEST_F(PlayersDocuments, GiveTheTypedEntrysSlideInInFramesAndSeconds) {
    openMenu();
    goToPage({"Einstellungen", "Menu Farben", "Title Box"});
    activate("Rot");
    std::vector<float> xs;
    for (int n = 0; n < 2000 && (xs.size() < 2 || xs[xs.size() - 1] != xs[xs.size() - 2]); ++n) {
        frames(1);
        if (drawn().rects.size() == 1) xs.push_back(drawn().rects[0].x);
    }
    ASSERT_GE(xs.size(), 2u);
    ASSERT_EQ(xs[xs.size() - 1], xs[xs.size() - 2]) << "the box came to rest";
    const long sliding = std::count_if(xs.begin(), xs.end(), [&](float x) { return x != xs.back(); });
    const std::string said = std::to_string(sliding) + " frames, about " +
                             std::to_string(std::lround(static_cast<double>(sliding) / 60.0)) +
                             " seconds at 60 frames a second";
    for (const Document& d : playersDocuments())
        EXPECT_NE(d.words.find(said), std::string::npos) << d.name << " does not say \"" << said << "\"";
    tap("VK_ESCAPE");
}

}  // namespace
}  // namespace players_documents
