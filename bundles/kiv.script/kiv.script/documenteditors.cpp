#include "kiv.script/documenteditors.h"

#include <QString>
#include <QXmlStreamReader>

#include <string_view>

#include "kiv/data/record.h"
#include "kiv/data/recordtextparser.h"

namespace kiv::script {

namespace {

std::wstring atLine(long long line, const std::wstring& why) {
    return L"第 " + std::to_wstring(line) + L" 行，" + why;
}

}  // namespace

std::wstring recordTextRefusal(const std::wstring& text) {
    const std::string utf8 = QString::fromStdWString(text).toStdString();
    data::Record parsed("document");
    data::RecordTextParser parser;
    std::size_t position = 0;
    if (parser.parseRecord(std::string_view(utf8), position, parsed)) return std::wstring();
    return atLine(parser.line(), parser.error().empty() ? L"不是记录文本" : parser.error());
}

std::wstring xmlTextRefusal(const std::wstring& text) {
    QXmlStreamReader reader(QString::fromStdWString(text));
    bool root = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) root = true;
    }
    if (reader.hasError()) return atLine(reader.lineNumber(), L"XML 格式错误");
    return root ? std::wstring() : L"没有根元素";
}

std::wstring RecordEditor::refusal(const std::wstring& text) const {
    return recordTextRefusal(text);
}

std::wstring XmlEditor::refusal(const std::wstring& text) const {
    return xmlTextRefusal(text);
}

}  // namespace kiv::script
