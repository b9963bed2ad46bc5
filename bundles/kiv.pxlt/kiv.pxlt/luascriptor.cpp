#include "kiv.pxlt/luascriptor.h"

#include <QLabel>
#include <QVBoxLayout>

#include "kiv.pxlt/pxlfileimpl.h"
#include "kiv.pxlt/scintillaedit.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace kiv::pxlt {

LuaScriptor::LuaScriptor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("LuaScriptorTitle"));
    title_->setTextFormat(Qt::RichText);
    editor_ = new ScintillaEdit(this);
    editor_->setObjectName(QStringLiteral("ScintillaEdit"));
    editor_->SendScintilla(QsciScintillaBase::SCI_SETLEXERLANGUAGE, 0UL, "lua");
    editor_->setReadOnly(true);
    layout->addWidget(title_);
    layout->addWidget(editor_, 1);
    connect(editor_, &ScintillaEdit::saveRequested, this, &LuaScriptor::saveRequested);
}

LuaScriptor::~LuaScriptor() {
    commitSection();
}

void LuaScriptor::setDocument(PXLFileImpl* document) {
    document_.assign(document);
}

PXLFileImpl* LuaScriptor::document() const {
    return dynamic_cast<PXLFileImpl*>(document_.get());
}

void LuaScriptor::showSection(const data::Record& section) {
    commitSection();
    loadSection(section);
}

void LuaScriptor::loadSection(const data::Record& section) {
    LuaScriptSection next;
    next.readFrom(section);
    section_ = next;
    title_->setText(QString::fromStdWString(section_.title));
    editor_->setReadOnly(false);
    editor_->resetText(toString(section_.code));
    editor_->setReadOnly(section_.kind() == kSectionNone);
}

void LuaScriptor::commitSection() {
    if (section_.kind() == kSectionNone || !editor_->isModified()) return;
    PXLFileImpl* target = document();
    if (target == nullptr) return;
    section_.code = toWString(editor_->text());
    section_.setModified(true);
    target->storeSectionCode(section_);
    target->notifyChanged(kChangeScriptCode);
    editor_->markUnmodified();
    section_.setModified(false);
}

}  // namespace kiv::pxlt
