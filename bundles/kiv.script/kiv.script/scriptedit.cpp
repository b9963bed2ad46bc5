/*
 * Wraps Scintilla's messages so that user actions are reported through callbacks while changes
 * made by the program stay silent. A margin click sets the mark and then reports it, but setting
 * marks directly reports nothing, so the owner can redraw them without an echo. `resetting_` does
 * the same for text being loaded. Callbacks may be empty and are tested before each call.
 */
#include "kiv.script/scriptedit.h"

#include <QColor>
#include <QKeyEvent>
#include <vector>

namespace kiv::script {

namespace {

constexpr int kLineNumberMargin = 0;
constexpr int kBreakpointMarkerNumber = 1;
constexpr int kStopMarkerNumber = 2;

}  // namespace

UiScriptEdit::UiScriptEdit(QWidget* parent) : SizeHinted<QsciScintilla>(parent) {
    setUtf8(true);
    setLexer(new QsciLexerLua(this));
    setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
    setMarginWidth(kLineNumberMargin, QStringLiteral("00000"));
    setMarginType(kBreakpointMargin, QsciScintilla::SymbolMargin);
    setMarginWidth(kBreakpointMargin, 16);
    // Both margins beside a line take the breakpoint click.
    setMarginSensitivity(kLineNumberMargin, true);
    setMarginSensitivity(kBreakpointMargin, true);
    breakpointMarker_ = markerDefine(QsciScintilla::Circle, kBreakpointMarkerNumber);
    setMarkerBackgroundColor(QColor(0xC0, 0x20, 0x20), breakpointMarker_);
    stopMarker_ = markerDefine(QsciScintilla::RightArrow, kStopMarkerNumber);
    setMarkerBackgroundColor(QColor(0xF0, 0xC0, 0x20), stopMarker_);
    // Each marker takes the bit of its number: 1 and 2 give the mask 6, so this margin shows both
    // marks. The line number margin gets 0 and shows neither.
    setMarginMarkerMask(kBreakpointMargin, (1 << breakpointMarker_) | (1 << stopMarker_));
    setMarginMarkerMask(kLineNumberMargin, 0);
    connect(
        this, &QsciScintilla::marginClicked, this,
        [this](int margin, int line, Qt::KeyboardModifiers) { toggleBreakpoint(margin, line); });
    // The signal also fires when the text returns to its save point, so only the change to
    // modified is passed on.
    connect(this, &QsciScintilla::modificationChanged, this, [this](bool modified) {
        if (modified && !resetting_ && onTextModified) onTextModified();
    });
}

std::string UiScriptEdit::scriptText() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    // One byte more than the text, for the closing NUL that Scintilla writes. The string is built
    // with the explicit length, which leaves that byte out and keeps any NUL inside the text.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), buffer.data());
    return std::string(buffer.data(), static_cast<size_t>(length));
}

void UiScriptEdit::resetScriptText(const std::string& utf8) {
    // The text loaded is the saved one: its own modification is no edit.
    resetting_ = true;
    // Clearing and adding count as edits to Scintilla, so the order matters: the undo buffer is
    // emptied after both, or undo could bring the previous text back, and the save point is set
    // before `resetting_` is dropped.
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    // New lines follow the text's own line ends.
    if (utf8.find("\r\n") != std::string::npos)
        setEolMode(QsciScintilla::EolWindows);
    else
        setEolMode(QsciScintilla::EolUnix);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    resetting_ = false;
    // Adding text leaves the caret behind it, so it is moved back to the start.
    SendScintilla(SCI_GOTOPOS, 0UL);
    stopLine_ = -1;
}

bool UiScriptEdit::hasBreakpoint(int line) const {
    return line >= 0 && (markersAtLine(line) & (1u << breakpointMarker_)) != 0;
}

void UiScriptEdit::setBreakpointMark(int line, bool on) {
    if (line < 0 || line >= lines()) return;
    // Scintilla can hold the same marker on a line several times and deletes one copy at a time.
    // Adding only when none is there lets a single delete clear the line.
    if (on && !hasBreakpoint(line)) markerAdd(line, breakpointMarker_);
    if (!on) markerDelete(line, breakpointMarker_);
}

void UiScriptEdit::clearBreakpointMarks() {
    markerDeleteAll(breakpointMarker_);
}

void UiScriptEdit::setStopLine(int line) {
    markerDeleteAll(stopMarker_);
    // A line beyond the text is treated like a negative one: the old mark goes and `stopLine_`
    // becomes -1.
    stopLine_ = line >= 0 && line < lines() ? line : -1;
    if (stopLine_ >= 0) markerAdd(stopLine_, stopMarker_);
}

void UiScriptEdit::toggleBreakpoint(int margin, int line) {
    if ((margin != kBreakpointMargin && margin != kLineNumberMargin) || line < 0 || line >= lines())
        return;
    const bool on = !hasBreakpoint(line);
    // Marked before the report, so a listener that redraws the marks during the callback has the
    // last word.
    setBreakpointMark(line, on);
    if (onBreakpointToggled) onBreakpointToggled(line, on);
}

void UiScriptEdit::keyPressEvent(QKeyEvent* event) {
    // Other modifiers held together with Ctrl are accepted too. The key is consumed even when no
    // callback is set, so it never reaches the base class.
    if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier) != 0) {
        if (onSaveRequested) onSaveRequested();
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

}  // namespace kiv::script
