/*
 * Builds a port's tip in portToolTip() in two steps: a heading chosen by part.portKind(), then a
 * type line when the record has a type. The text parameter is input as well as output, since a
 * port of no listed kind keeps the caller's text in place of a heading.
 */
#include "kiv.gui/funcmodel/tooltips.h"

#include <QString>

#include "kiv.gui/funcmodel/part.h"
#include "kiv.gui/funcmodel/portkind.h"
#include "kiv.gui/propertykeys.h"
#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace ds {

using kiv::data::Record;

namespace {

// A missing value gives a null QString, which adds nothing when appended.
QString utf8Text(const Record& port, const char* name) {
    std::string text;
    if (!port.getValueByName(name, text)) return QString();
    return QString::fromStdString(text).toHtmlEscaped();
}

bool hasString(const Record& port, const char* name) {
    std::string ignored;
    return port.getValueByName(name, ignored);
}

}  // namespace

bool portToolTip(const Part& part, const kiv::data::RecordRef& portRef, std::wstring& text) {
    const Record& port = portRef.record();
    if (!port.isValid()) return false;
    const QString name = QString::fromStdString(port.keyword()).toHtmlEscaped();
    const int kind = part.portKind(port);
    QString heading;
    bool headed = true;
    // Tested before the kinds, so the part's own record is headed Self whatever portKind() gave
    // for it.
    if (port.is(part.record)) {
        heading = QStringLiteral("<b>Self</b>");
    } else if (kind == kPlugPort) {
        heading = QString::fromUtf8("<b>插头</b><br><b>名称:</b> ") + name;
    } else if (kind == kPlugSlotPort) {
        heading = QString::fromUtf8("<b>插槽</b><br>  ") + name;
    } else if (kind == kSignalPort) {
        // Stays false when the record has no such value, which gives the plain signal heading.
        bool response = false;
        port.getValueByName("response", response);
        heading =
            QString::fromUtf8(response ? "<b>应答信号</b><br>  " : "<b>信号</b><br>  ") + name;
    } else if (kind == kSignalSlotPort) {
        heading = QString::fromUtf8("<b>信号槽</b><br>  ") + name;
    } else if (kind == kNotifySlotPort) {
        heading = QString::fromUtf8("<b>公告槽</b><br>  ") + name;
    } else if (kind == kPropertyPort) {
        heading = QString::fromUtf8("属性   <b>") + name + QStringLiteral("</b>");
        const QString order = utf8Text(port, kiv::gui::kOrderKey.c_str());
        // A property Width with a get value but no set value shows getWidth and no setWidth line.
        if (port.getValueByName("get").isValid())
            heading += QStringLiteral("<br>  <b>get") + name + QStringLiteral("</b>( ") + order +
                       QStringLiteral(" )");
        if (port.getValueByName("set").isValid())
            heading += QStringLiteral("<br>  <b>set") + name + QStringLiteral("</b>( ") + order +
                       QStringLiteral(" )");
    } else if (kind == kServicePort) {
        heading = QString::fromUtf8("服务方法<br>  <b>") + name + QStringLiteral("</b>");
        // The brackets depend on "key", not on "ps": with a key and no ps they are shown empty. ps
        // is narrow code page text, so it is converted before it is escaped.
        if (hasString(port, "key")) {
            std::string ps;
            std::wstring wide;
            if (port.getValueByName("ps", ps)) kiv::ansiToUnicode(ps, wide);
            heading += QStringLiteral("( ") + QString::fromStdWString(wide).toHtmlEscaped() +
                       QStringLiteral(" )");
        }
    } else {
        headed = false;
    }
    QString tip = headed ? heading : QString::fromStdWString(text);
    // A component name wins over a feature name; the type's own text is shown only when neither is
    // there.
    if (hasString(port, "type")) {
        if (hasString(port, "component")) {
            tip += QString::fromUtf8("<br><b>Component类型:</b>  ") + utf8Text(port, "component");
        } else if (hasString(port, "feature")) {
            tip += QString::fromUtf8("<br><b>Feature类型:</b>  ") + utf8Text(port, "feature");
        } else {
            tip += QString::fromUtf8("<br><b>类型:</b>  ") + utf8Text(port, "type");
        }
    }
    text = tip.toStdWString();
    return true;
}

}  // namespace ds
