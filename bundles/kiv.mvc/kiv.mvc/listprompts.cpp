#include "kiv.mvc/listprompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "kiv/capi/kiv_c.h"
#include "kiv/component/procargs.h"

namespace kiv::mvc {

namespace {

QString fromWide(const std::wstring& text) {
    return QString::fromStdWString(text);
}

class GuiListPrompts : public ListPrompts {
public:
    void showMessage(const std::wstring& title, const std::wstring& text) override {
        IBundle* gui = kiv_bundle_get("kiv.gui");
        if (gui == nullptr) return;
        IComponent* none = nullptr;
        std::wstring shownTitle = title;
        std::wstring shownText = text;
        ProcArgs args;
        args.push(&none);
        args.push(&shownTitle);
        args.push(&shownText);
        kiv_bundle_call_service(gui, "kiv.gui.service.Dialog.about", args.data());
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
