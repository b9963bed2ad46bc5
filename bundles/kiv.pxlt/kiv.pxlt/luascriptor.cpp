/*
 * Shows one script section at a time in a code editor under a title, and writes edits back to the
 * document. Showing another section commits the current one first, and so does destruction. The
 * section in section_ and the text in the editor belong together: loadSection replaces both, and
 * commitSection copies the text back only if it was modified.
 */
#include "kiv.pxlt/luascriptor.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "kiv.pxlt/codestyle.h"
#include "kiv.pxlt/pxlfileimpl.h"
#include "kiv.pxlt/scintillaedit.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace kiv::pxlt {

namespace {

// The Lua lexer in the colours of the scheme, with line numbers and folding.
void applyCodeStyle(ScintillaEdit& edit) {
    using Sci = QsciScintillaBase;
    const CodeStyle& style = CodeStyle::instance();
    edit.SendScintilla(Sci::SCI_SETLEXERLANGUAGE, 0UL, "lua");
    // Lexer 0 means that the name was not taken, so the lexer is then chosen by number.
    if (edit.SendScintilla(Sci::SCI_GETLEXER) == 0) edit.SendScintilla(Sci::SCI_SETLEXER, 15UL);
    edit.SendScintilla(Sci::SCI_STYLESETFONT, Sci::STYLE_DEFAULT, style.font.c_str());
    edit.SendScintilla(Sci::SCI_STYLESETSIZE, Sci::STYLE_DEFAULT,
                       static_cast<long>(style.fontSize));
    edit.SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT,
                       static_cast<long>(style.foreground));
    edit.SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT,
                       static_cast<long>(style.background));
    // Copies the default style to all the others. The defaults must be set before it and the
    // single colours after it, or they would be overwritten.
    edit.SendScintilla(Sci::SCI_STYLECLEARALL);
    // Style 12 is not listed and keeps the default foreground.
    const std::pair<unsigned long, uint32_t> styles[] = {
        {0, style.text},     {1, style.comment},      {2, style.comment},    {3, style.comment},
        {4, style.number},   {5, style.keyword1},     {6, style.string},     {7, style.string},
        {8, style.string},   {9, style.preprocessor}, {10, style.operators}, {11, style.identifier},
        {13, style.keyword2}};
    for (const auto& [number, colour] : styles) {
        edit.SendScintilla(Sci::SCI_STYLESETFORE, number, static_cast<long>(colour));
    }
    edit.SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_LINENUMBER,
                       static_cast<long>(style.lineNumber));
    edit.SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_LINENUMBER,
                       static_cast<long>(style.lineNumberBack));
    edit.SendScintilla(Sci::SCI_SETMARGINTYPEN, 0UL, static_cast<long>(Sci::SC_MARGIN_NUMBER));
    edit.SendScintilla(Sci::SCI_SETMARGINWIDTHN, 0UL, 40L);
    edit.SendScintilla(Sci::SCI_SETCARETFORE, static_cast<unsigned long>(style.caret));
    edit.SendScintilla(Sci::SCI_SETCARETLINEVISIBLE, 1UL);
    edit.SendScintilla(Sci::SCI_SETCARETLINEBACK, static_cast<unsigned long>(style.highlightBack));
    edit.SendScintilla(Sci::SCI_SETSELBACK, 1UL, static_cast<long>(style.selectBack));
    edit.SendScintilla(Sci::SCI_SETPROPERTY, "fold", "1");
}

}  // namespace

LuaScriptor::LuaScriptor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("LuaScriptorTitle"));
    title_->setTextFormat(Qt::RichText);
    editor_ = new ScintillaEdit(this);
    editor_->setObjectName(QStringLiteral("ScintillaEdit"));
    applyCodeStyle(*editor_);
    // Nothing can be typed until loadSection has put a section in place.
    editor_->setReadOnly(true);
    layout->addWidget(title_);
    layout->addWidget(editor_, 1);
    connect(editor_, &ScintillaEdit::saveRequested, this, &LuaScriptor::saveRequested);
}

LuaScriptor::~LuaScriptor() {
    // The child widgets are deleted only after this body, so the editor can still be read here.
    commitSection();
}

void LuaScriptor::setDocument(PXLFileImpl* document) {
    document_.assign(document);
}

PXLFileImpl* LuaScriptor::document() const {
    // Null when no document is set or the object held is of another type.
    return dynamic_cast<PXLFileImpl*>(document_.get());
}

void LuaScriptor::showSection(const data::Record& section) {
    // The commit must come first, as loading replaces both the section and the text it would save.
    commitSection();
    loadSection(section);
}

void LuaScriptor::loadSection(const data::Record& section) {
    // Starting from a fresh section keeps values of the previous one from carrying over.
    LuaScriptSection next;
    next.readFrom(section);
    section_ = next;
    title_->setText(QString::fromStdWString(section_.title));
    // Scintilla ignores text changes while read-only, so the lock is lifted for the new text and
    // set again for a section of no kind.
    editor_->setReadOnly(false);
    editor_->resetText(toString(section_.code));
    editor_->setReadOnly(section_.kind() == kSectionNone);
}

void LuaScriptor::commitSection() {
    if (section_.kind() == kSectionNone || !editor_->isModified()) return;
    PXLFileImpl* target = document();
    // Without a document the editor stays modified, so the text can still be committed once one is
    // set.
    if (target == nullptr) return;
    section_.code = toWString(editor_->text());
    // The flag is up only while the document stores the section and tells of the change. The
    // editor is marked unmodified afterwards, so that a second commit without new typing does
    // nothing.
    section_.setModified(true);
    target->storeSectionCode(section_);
    target->notifyChanged(kChangeScriptCode);
    editor_->markUnmodified();
    section_.setModified(false);
}

}  // namespace kiv::pxlt
