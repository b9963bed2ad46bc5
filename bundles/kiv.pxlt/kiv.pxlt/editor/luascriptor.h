#pragma once
// LuaScriptor: the script tab of the component editor. It shows one script section of the
// component document at a time (a title bar with the section's rich-text title over a Lua
// code editor) and writes edited code back into the document. A section of kind 15 (none) is
// shown read-only. The document is held by weak reference, so a widget that outlives it
// commits nothing.

#include <QWidget>
#include <string>

#include "kiv.pxlt/iscripteditor.h"
#include "kiv.pxlt/script/luascriptortitle.h"
#include "kiv.pxlt/script/luascriptsection.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

class PXLFileImpl;
class ScintillaEdit;

class LuaScriptor : public QWidget, public IScriptEditor {
    Q_OBJECT

public:
    explicit LuaScriptor(QWidget* parent = nullptr);
    // Commits an edited section first.
    ~LuaScriptor() override;

    void setDocument(PXLFileImpl* document);
    // Commits the section shown, then shows the one the record describes.
    void showSection(const data::Record& section);
    // Shows the section without committing the one before.
    void loadSection(const data::Record& section);
    // Stores the edited code of the section shown into the document; nothing when the text is
    // unchanged, the section is none or the document is gone.
    void commitSection();
    int sectionKind() const { return section_.kind(); }
    // A member list or call tip answered for the last request; an answer whose "codes", "line"
    // or "pos" no longer match it is dropped.
    void showCompletion(const data::Record& result) override;
    // Selects the next match after the caret, wrapping once to the start; nothing for an empty
    // text or without next.
    void findText(const std::wstring& text, bool next) override;
    const std::string& requestExpression() const override { return requestExpression_; }
    int requestPosition() const override { return requestPosition_; }
    int requestLine() const override { return requestLine_; }
    int parameterIndex() const override { return parameterIndex_; }
    const LuaScriptSection& section() const { return section_; }
    ScintillaEdit* editor() const { return editor_; }
    LuaScriptorTitle* titleBar() const { return title_; }

Q_SIGNALS:
    // Ctrl+S in the editor.
    void saveRequested();

private:
    PXLFileImpl* document() const;
    // The document forgets this editor.
    void leaveDocument();
    void trackMouse();
    void onCharAdded(int character);
    void onUpdateUi(int updated);
    void onMarginClick(int position, int modifiers, int margin);
    void onDwellStart(int position, int x, int y);
    void onLinesAdded(int position, int count);
    void onTextModified();
    void clearMarker(long line, int marker);
    void requestCallTipAt(const std::string& text, int position);
    void setRequest(int position);
    void indentNewLine();
    void keepZoom();

    LuaScriptorTitle* title_ = nullptr;
    ScintillaEdit* editor_ = nullptr;
    ComponentWeakHandle document_;
    LuaScriptSection section_;
    int lastCharacter_ = 0;
    // Set while a section's text is put in, so that it does not count as an edit.
    bool loading_ = false;
    std::string requestExpression_;
    int requestLine_ = 0;
    int requestPosition_ = -1;
    int parameterIndex_ = -1;
};

}  // namespace kiv::pxlt
