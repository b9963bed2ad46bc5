#pragma once
// The three editors of the bundle: plain text ("kiv.script.TextEditor"), record text
// ("kiv.script.RecordEditor") and XML ("kiv.script.XmlEditor"). The record and XML editors save
// only text that parses.

#include <string>

#include "kiv.script/documenteditor.h"

namespace kiv::script {

class TextEditor : public DocumentEditor {};

class RecordEditor : public DocumentEditor {
protected:
    bool accepts(const std::wstring& text) const override;
};

class XmlEditor : public DocumentEditor {
protected:
    bool accepts(const std::wstring& text) const override;
};

// Whether the text reads as a record in the record text form.
bool isRecordText(const std::wstring& text);
// Whether the text is one well-formed XML document.
bool isXmlText(const std::wstring& text);

}  // namespace kiv::script
