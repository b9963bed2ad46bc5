// Commands that place entities whose content comes from the user: texts typed or written in the
// text editor, pictures and SVG drawings chosen as files, and LCD and LED displays.

#include <QFileDialog>
#include <QFont>
#include <QInputDialog>
#include <QLineEdit>
#include <QPen>
#include <QString>
#include <cmath>

#include "kx/base/encoding.h"
#include "kx/object/classdefine.h"
#include "kx/value/themecolor.h"
#include "kx/view/uiview.h"
#include "libpxlent/commands/commandframe.h"
#include "libpxlent/commands/commands.h"
#include "libpxlent/dialogs/htmleditor.h"

namespace kx {
namespace commands {

namespace {

// Mode check and the two corners of the rectangle-shaped commands.
bool cornersGiven(Command& command, QPointF& first, QPointF& second) {
    if (!isCommandModeAllowed(command)) return false;
    return waitCorners(command, L"输入起始点:", L"输入对角点:", first, second) == InputOk;
}

std::string toText(const QString& text) {
    return toString(text.toStdWString());
}

struct FileCommand {
    const char* className;
    const wchar_t* caption;
    const wchar_t* filter;
};

// "image" and "svg": a rectangle and a file; the rectangle is normalised, so a drag in any
// direction gives the same placement with positive sizes.
CommandResult placeFile(Command& command, const FileCommand& kind) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    if (!ClassDefine::classDefineMap().count(kind.className)) {
        const std::wstring text = L"命令 '" + command.label() + L"' 不可用: 没有注册类 '" +
                                  toWString(kind.className) + L"'";
        command.print(text);
        command.view().showCommandMessage(text);
        return CommandFailed;
    }
    QPointF a;
    QPointF b;
    if (waitCorners(command, L"输入起始点:", L"输入对角点:", a, b) != InputOk) return CommandFailed;
    NewEntity entity(command, kind.className);
    if (!entity) return CommandFailed;

    KxPen pen;
    pen->setStyle(Qt::NoPen);
    const QRectF rect = cornerRect(a, b);
    entity.set("base", rect.topLeft());
    entity.set("width", rect.width());
    entity.set("height", rect.height());
    entity.set("mode", 2LL);
    entity.set("pen", pen);

    const QString path =
        QFileDialog::getOpenFileName(nullptr, QString::fromStdWString(kind.caption),
                                     QStringLiteral("."), QString::fromStdWString(kind.filter));
    if (path.isEmpty()) return CommandFailed;
    entity.set("url", toText(path));
    return entity.commit();
}

}  // namespace

CommandResult text(Command& command) {
    QPointF a;
    QPointF b;
    if (!cornersGiven(command, a, b)) return CommandFailed;
    NewEntity entity(command, "text");
    if (!entity) return CommandFailed;
    entity.set("base", a);

    QFont font;
    const int pixels = static_cast<int>((b.y() - a.y()) * 0.9);
    // Qt refuses sizes of zero or less; the font keeps its default size then.
    if (pixels > 0) font.setPixelSize(pixels);
    entity.set("font", font);

    bool accepted = false;
    const QString typed = QInputDialog::getText(nullptr, QString::fromStdWString(L"提示"),
                                                QString::fromStdWString(L"输入文本:"),
                                                QLineEdit::Normal, QString(), &accepted);
    if (!accepted || typed.isEmpty()) return CommandFailed;
    entity.set("text", toText(typed));
    return entity.commit();
}

CommandResult mtext(Command& command) {
    QPointF a;
    QPointF b;
    if (!cornersGiven(command, a, b)) return CommandFailed;
    NewEntity entity(command, "mtext");
    if (!entity) return CommandFailed;
    entity.set("base", a);
    entity.set("width", std::abs(b.x() - a.x()));
    entity.set("height", std::abs(b.y() - a.y()));

    HtmlEditor editor(nullptr);
    editor.setPlainContent(QFont(), QString());
    if (editor.exec() != 1) return CommandFailed;
    const QString written = editor.plainText();
    if (written.isEmpty()) return CommandFailed;
    entity.set("text", toText(written));
    return entity.commit();
}

CommandResult rtext(Command& command) {
    if (!isCommandModeAllowed(command)) return CommandFailed;
    QPointF a;
    if (waitPoint(command, nullptr, nullptr, L"输入起始点:", a) != InputOk) return CommandFailed;
    NewEntity entity(command, "rtext");
    if (!entity) return CommandFailed;
    entity.set("base", a);

    HtmlEditor editor(nullptr);
    if (editor.exec() != 1) return CommandFailed;
    const QString written = editor.html();
    if (written.isEmpty()) return CommandFailed;
    entity.set("text", toText(written));
    return entity.commit();
}

CommandResult image(Command& command) {
    return placeFile(command, {"image", L"选择图片文件", L"JPEG Files(*.jpg);;PNG Files(*.png)"});
}

CommandResult svg(Command& command) {
    return placeFile(command, {"svg", L"选择svg文件", L"svg Files(*.svg)"});
}

CommandResult lcd(Command& command) {
    QPointF a;
    if (waitPoint(command, nullptr, nullptr, L"输入起始点:", a) != InputOk) return CommandFailed;
    NewEntity entity(command, "lcd");
    if (!entity) return CommandFailed;
    entity.set("base", a);
    return entity.commit();
}

CommandResult led(Command& command) {
    QPointF a;
    if (waitPoint(command, nullptr, nullptr, L"输入插入点:", a) != InputOk) return CommandFailed;
    NewEntity entity(command, "led");
    if (!entity) return CommandFailed;
    entity.set("base", a);
    entity.set("text", std::string("LED Label"));
    return entity.commit();
}

}  // namespace commands
}  // namespace kx
