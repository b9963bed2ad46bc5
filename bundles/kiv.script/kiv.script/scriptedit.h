#pragma once
// UiScriptEdit: the Qt widget of the module script editor, a Scintilla editor with the Lua
// lexer, line numbers and a breakpoint margin. A click in either margin toggles the line's
// breakpoint mark and reports it; one line at a time carries the mark of the debug stop.
// Ctrl+S reports a save request instead of inserting the key. Lines are zero-based here.

#include <functional>
#include <string>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv.script/qsciheaders.h"

namespace kiv::script {

class UiScriptEdit : public gui::SizeHinted<QsciScintilla>, public gui::Wrapper {
public:
    static constexpr int kBreakpointMargin = 1;

    explicit UiScriptEdit(QWidget* parent);

    // The whole text, byte for byte (UTF-8).
    std::string scriptText() const;
    // Replaces the text; the undo history starts afresh and the text counts as unmodified.
    void resetScriptText(const std::string& utf8);

    bool hasBreakpoint(int line) const;
    void setBreakpointMark(int line, bool on);
    void clearBreakpointMarks();
    // The stop mark on the line; a negative line clears it.
    void setStopLine(int line);
    int stopLine() const { return stopLine_; }

    // Told (line, on) after a margin click toggled a line's breakpoint.
    std::function<void(int, bool)> onBreakpointToggled;
    std::function<void()> onSaveRequested;
    // Told when an edit first changes the text since it was loaded or saved.
    std::function<void()> onTextModified;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggleBreakpoint(int margin, int line);

    int breakpointMarker_ = -1;
    int stopMarker_ = -1;
    int stopLine_ = -1;
    bool resetting_ = false;  // resetScriptText at work
};

}  // namespace kiv::script
