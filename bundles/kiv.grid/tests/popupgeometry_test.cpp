// The editor host's popup placement and its value-connection text.

#include <gtest/gtest.h>

#include <QRect>
#include <map>
#include <string>

#include "kiv.grid/editor/popupgeometry.h"

namespace {

using kiv::grid::placePopup;
using kiv::grid::readValueConnection;

struct PopupPlacementCase {
    const char* name;
    QRect screen;
    QRect anchor;
    QSize stored;
    QRect expected;
};

TEST(PopupPlacement, FollowsTheRoomAroundTheCell) {
    const QRect screen(0, 0, 1000, 800);
    const PopupPlacementCase cases[] = {
        {"below", screen, QRect(100, 100, 150, 22), QSize(200, 200), QRect(100, 130, 200, 200)},
        {"above", screen, QRect(100, 700, 150, 22), QSize(200, 200), QRect(100, 491, 200, 200)},
        {"larger side above", screen, QRect(100, 500, 150, 22), QSize(200, 600),
         QRect(100, 8, 200, 491)},
        {"larger side below", screen, QRect(100, 250, 150, 22), QSize(200, 600),
         QRect(100, 280, 200, 520)},
        {"right screen edge", screen, QRect(900, 100, 80, 22), QSize(200, 200),
         QRect(792, 130, 200, 200)},
        {"narrower than the popup", QRect(0, 0, 150, 800), QRect(10, 100, 80, 22), QSize(200, 200),
         QRect(8, 130, 134, 200)},
        {"no stored size", screen, QRect(3, 100, 150, 22), QSize(0, 0), QRect(8, 130, 150, 300)},
        {"second screen", QRect(1000, 0, 1000, 800), QRect(1100, 100, 150, 22), QSize(200, 200),
         QRect(1100, 130, 200, 200)},
        {"50 above the bottom of 1080", QRect(0, 0, 1920, 1080), QRect(100, 1008, 150, 22),
         QSize(200, 300), QRect(100, 699, 200, 300)},
        {"zero-height area: no negative height", QRect(0, 0, 1000, 0), QRect(100, 0, 150, 22),
         QSize(200, 200), QRect(100, 8, 200, 0)},
    };
    for (const PopupPlacementCase& c : cases) {
        EXPECT_EQ(placePopup(c.screen, c.anchor, c.stored, 8, 1), c.expected) << c.name;
    }
}

TEST(PopupPlacement, InsideTheViewUsesMarginOneAndNoGap) {
    EXPECT_EQ(placePopup(QRect(0, 0, 400, 300), QRect(50, 250, 100, 22), QSize(200, 200), 1, 0),
              QRect(50, 49, 200, 200));
}

TEST(ValueConnection, ReadsBracketedPairs) {
    struct Case {
        const char* text;
        bool read;
        std::map<std::string, std::string> links;
    };
    const Case cases[] = {
        {"(a,b)(c,d)", true, {{"a", "b"}, {"c", "d"}}},
        {"(a,)(,d)", false, {}},
        {"(a,b)(a,c)", true, {{"a", "c"}}},
        {"x,y)(a(,b,c)", true, {{"a", "bc"}}},
        {"(value,value)", true, {{"value", "value"}}},
        {"", false, {}},
        {"(a,b", false, {}},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::string> links = {{"old", "old"}};
        EXPECT_EQ(readValueConnection(c.text, links), c.read) << c.text;
        EXPECT_EQ(links, c.links) << c.text;
    }
}

}  // namespace
