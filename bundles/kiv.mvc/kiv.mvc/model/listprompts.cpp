#include "kiv.mvc/model/listprompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "kiv/bundle/guiabout.h"

namespace kiv::mvc {

namespace {

QString fromWide(const std::wstring& text) {
    return QString::fromStdWString(text);
}

class GuiListPrompts : public ListPrompts {
public:
    void showMessage(const std::wstring& title, const std::wstring& text) override {
        showGuiAbout(nullptr, title, text);
    }
    bool confirm(const std::wstring& title, const std::wstring& text) override {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return false;
        return QMessageBox::warning(nullptr, fromWide(title), fromWide(text),
                                    QMessageBox::Ok | QMessageBox::Cancel,
                                    QMessageBox::Ok) == QMessageBox::Ok;
    }
};

}  // namespace

ListPrompts& guiListPrompts() {
    static GuiListPrompts prompts;
    return prompts;
}

}  // namespace kiv::mvc
