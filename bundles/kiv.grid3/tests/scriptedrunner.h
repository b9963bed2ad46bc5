#pragma once
// A dialog runner for the tests: it records the start value of each dialog, whether the
// current cell editor was busy then, and answers with the scripted acceptance and value.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <functional>

#include "kiv.grid3/editor/dialogrunner.h"

namespace grid3test {

class ScriptedRunner : public G3::DialogRunner {
public:
    ScriptedRunner() { G3::DialogRunner::replace(this); }
    ~ScriptedRunner() override { G3::DialogRunner::replace(nullptr); }

    bool accept = true;
    QColor colour;
    QFont font;
    QPen pen;
    QBrush brush;
    // Asked while a dialog runs (e.g. whether the editor is busy).
    std::function<void()> whileOpen;

    int runs = 0;
    QColor startColour;
    QString colourTitle;
    bool colourAlpha = false;
    QFont startFont;
    QPen startPen;
    QBrush startBrush;

    bool pickColor(const QColor& start, const QString& title, bool showAlpha,
                   QColor& chosen) override {
        startColour = start;
        colourTitle = title;
        colourAlpha = showAlpha;
        return answer(colour, chosen);
    }
    bool pickFont(const QFont& start, QFont& chosen) override {
        startFont = start;
        return answer(font, chosen);
    }
    bool pickPen(const QPen& start, QPen& chosen) override {
        startPen = start;
        return answer(pen, chosen);
    }
    bool pickBrush(const QBrush& start, QBrush& chosen) override {
        startBrush = start;
        return answer(brush, chosen);
    }

private:
    template <class T>
    bool answer(const T& value, T& chosen) {
        ++runs;
        if (whileOpen) whileOpen();
        if (accept) chosen = value;
        return accept;
    }
};

}  // namespace grid3test
