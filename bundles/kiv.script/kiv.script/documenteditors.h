#pragma once
// The three editors of the bundle: plain text ("kiv.script.TextEditor"), record text
// ("kiv.script.RecordEditor") and XML ("kiv.script.XmlEditor"). The record and XML editors save
// only text that parses, and name the line where it does not.

#include <string>

#include "kiv.script/documenteditor.h"

namespace kiv::script {

class TextEditor : public DocumentEditor {};

class RecordEditor : public DocumentEditor {
protected:
    std::wstring refusal(const std::wstring& text) const override;
};

class XmlEditor : public DocumentEditor {
protected:
    std::wstring refusal(const std::wstring& text) const override;
};

// Why the text does not read as a record in the record text form ("第 3 行，大括号不匹配");
// empty when it does.
std::wstring recordTextRefusal(const std::wstring& text);
// Why the text is not one well-formed XML document; empty when it is.
std::wstring xmlTextRefusal(const std::wstring& text);

}  // namespace kiv::script
