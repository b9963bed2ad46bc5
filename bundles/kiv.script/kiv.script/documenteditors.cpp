/*
 * Turns a text into the reason for refusing it, with an empty string meaning acceptance. Each
 * `refusal` override hands over to a free function that needs no editor; it runs the whole text
 * through a parser, drops the parsed result and keeps only the line and cause of a failure. No
 * state is kept between calls.
 */
#include "kiv.script/documenteditors.h"

#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <string_view>

#include "kiv/data/record.h"
#include "kiv/data/recordtextparser.h"

namespace kiv::script {

namespace {

std::wstring atLine(long long line, const std::wstring& why) {
    return L"第 " + std::to_wstring(line) + L" 行，" + why;
}

// Where something other than white space, separators and comments follows `from`; npos when
// nothing does.
std::size_t trailingContent(std::string_view text, std::size_t from) {
    // Each branch moves `at` forward or returns. A line comment without a line break, or a block
    // comment without its end, makes `at` npos, which ends the loop as if nothing followed.
    std::size_t at = from;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';') {
            ++at;
        } else if (text.compare(at, 2, "//") == 0) {
            at = text.find('\n', at);
        } else if (text.compare(at, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", at + 2);
            at = end == std::string_view::npos ? end : end + 2;
        } else {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::wstring recordTextRefusal(const std::wstring& text) {
    const std::string utf8 = QString::fromStdWString(text).toStdString();
    data::Record parsed("document");
    data::RecordTextParser parser;
    std::size_t position = 0;
    if (!parser.parseRecord(std::string_view(utf8), position, parsed)) {
        return atLine(parser.line(), parser.error().empty() ? L"不是记录文本" : parser.error());
    }
    // A file holds one record: what follows its closing brace would be lost on reading.
    const std::size_t more = trailingContent(utf8, position);
    if (more == std::string_view::npos) return std::wstring();
    const long long line = 1 + std::count(utf8.begin(), utf8.begin() + more, '\n');
    return atLine(line, L"记录已在此前结束，这里的内容不会被读取");
}

std::wstring xmlTextRefusal(const std::wstring& text) {
    QXmlStreamReader reader(QString::fromStdWString(text));
    bool root = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) root = true;
    }
    // The reader stops at its first error, so its line number still belongs to that error.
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
