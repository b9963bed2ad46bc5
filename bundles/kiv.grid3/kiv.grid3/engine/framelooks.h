#pragma once
// GFrameLooks: what a grid's shown cell frames draw (their places, lines, records, cells,
// binds, parts and resolved styles) and the view settings painted around them, kept before a
// change so that only the frames drawn differently after it are repainted. GGrid::applyDefine,
// which repaints so what a taken layout changed, is defined beside it.

#include <QColor>
#include <QRectF>
#include <QRegion>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid3/engine/garea.h"
#include "kiv.grid3/value/cellstyle.h"

class GGrid;

class GFrameLooks {
public:
    // What the grid shows now.
    static GFrameLooks of(GGrid& grid);

    // The widget pixels drawn differently in `after`: the whole view when the segments, the
    // view's settings or the selection differ, else the frames whose look changed.
    QRegion changedIn(const GFrameLooks& after, const QRect& whole) const;

private:
    struct PartLook {
        bool sameAs(const PartLook& other) const;

        std::wstring text;
        std::wstring key;
        std::wstring renderName;
        std::wstring editorName;
        std::wstring filter;
        float preferredWidth = 0;
        float preferredHeight = 0;
        int sizePolicy = 0;
        int type = 0;
        // An editable part with an editor draws its marker.
        bool editor = false;
        bool groupable = false;
        bool listEditor = false;
        std::shared_ptr<const GCellStyle> style;
        std::shared_ptr<const kiv::data::Record> renderOptions;
        std::shared_ptr<const kiv::data::Record> editorOptions;
    };
    struct FrameLook {
        bool sameAs(const FrameLook& other) const;

        QRectF rect;
        QRectF visible;
        QColor background;
        bool selected = false;
        bool record = false;
        std::string recordId;
        int cellType = 0;
        std::wstring cellText;
        std::shared_ptr<const GCellStyle> style;
        bool bound = false;
        int kind = 0;
        bool firstData = false;
        bool checked = false;
        bool checkable = false;
        unsigned char flags = 0;
        std::wstring majorKey;
        // A bind's parts, kept once for all its frames.
        std::shared_ptr<const std::vector<PartLook>> parts;
    };
    // A line or cross segment, with the line's index and flags (rulers, row fills).
    struct SegmentLook {
        bool operator==(const SegmentLook& other) const;

        float start = 0;
        float end = 0;
        float size = 0;
        int unit = 0;
        int unitInLine = 0;
        int kind = 0;
        bool hasLine = false;
        int lineIndex = 0;
        int lineFlags = 0;
    };
    // What is painted around the frames.
    struct Settings {
        // All but paintedWhole, which changedIn asks on its own.
        bool operator==(const Settings& other) const;

        float scale = 1;
        int orientation = 0;
        int viewWidth = 0;
        int viewHeight = 0;
        QColor background;
        QColor gridColour;
        QColor rulerColour;
        QColor borderColour;
        QColor alternate1;
        QColor alternate2;
        bool alternate1On = false;
        bool alternate2On = false;
        bool antialias = false;
        float indentStep = 0;
        int gridLineStyle = 0;
        bool horizontalLines = false;
        bool verticalLines = false;
        std::string currentRecord;
        std::size_t selectedCount = 0;
        bool hover = false;
        // Trees, form mode and an open editor are always repainted whole.
        bool paintedWhole = false;
    };

    static std::shared_ptr<const std::vector<PartLook>> partLooks(const GArea::Bind& bind);

    Settings settings_;
    std::vector<SegmentLook> lines_;
    std::vector<SegmentLook> cross_;
    std::vector<FrameLook> frames_;
};
