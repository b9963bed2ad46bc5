#include "kiv.script/documenteditors.h"

#include <QString>
#include <QXmlStreamReader>

#include "kiv/data/record.h"

namespace kiv::script {

bool isRecordText(const std::wstring& text) {
    data::Record parsed("document");
    return parsed.loadFromString(QString::fromStdWString(text).toStdString());
}

bool isXmlText(const std::wstring& text) {
    QXmlStreamReader reader(QString::fromStdWString(text));
    bool root = false;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) root = true;
    }
    return root && !reader.hasError();
}

bool RecordEditor::accepts(const std::wstring& text) const {
    return isRecordText(text);
}

bool XmlEditor::accepts(const std::wstring& text) const {
    return isXmlText(text);
}

}  // namespace kiv::script
