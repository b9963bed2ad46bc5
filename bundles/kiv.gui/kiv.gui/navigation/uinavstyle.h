#pragma once
// UiNavStyle: the look of the site-map window's navigation (bars, separators, command buttons,
// areas, backstage menus and the status bar), filled with the built-in defaults and read over
// from a "style" record. Each navigation widget copies its section and reads its own define
// record over it with the same section reader. A key that is absent or of the wrong form leaves
// its member unchanged.

#include <QColor>
#include <QFont>
#include <QSize>

namespace kiv::data {
class Record;
}

namespace kiv::gui {

class UiNavStyle {
public:
    // A label colour and a fill.
    struct State {
        QColor color;
        QColor background;
    };

    struct Navigator {
        int size = 40;
        QColor background{0, 32, 80, 255};
        void read(const data::Record& section);
    };

    struct Spliter {
        int space = 0;
        int ratio = 50;
        QColor color{220, 220, 220, 255};
        void read(const data::Record& section);
    };

    struct Command {
        Command();
        State normal;
        State hover;
        State selected;
        QFont font;
        QSize imagesize{32, 32};
        int space = 2;
        int margin = 4;
        void read(const data::Record& section);
    };

    struct Area {
        Area();
        QSize size{180, 70};
        QColor background{200, 200, 200, 255};
        int space = 10;
        int itemspace = 5;
        State normal;
        State hover;
        State selected;
        QFont font;
        QSize imagesize{68, 68};
        void read(const data::Record& section);
    };

    struct Menu {
        Menu();
        QColor background{255, 255, 255, 255};
        QSize imagesize{30, 30};
        QColor normalColor{0, 0, 0, 255};
        State hover;
        // No key sets the group titles' colour.
        QColor groupColor{17, 96, 183, 255};
        QColor imageBackground{17, 96, 183, 255};
        int space = 4;
        int countCol = 5;
        QFont groupFont;
        QFont itemFont;
        void read(const data::Record& section);
    };

    QColor background{0, 32, 80, 255};
    QColor color{240, 240, 240, 255};
    Navigator navigator;
    Spliter spliter;
    Command command;
    Area area;
    Menu menu;
    Navigator client_navigator;
    Spliter client_spliter;
    Command client_command;

    // The window colours, then each section from its child record; always true.
    bool read(const data::Record& style);
};

}  // namespace kiv::gui
