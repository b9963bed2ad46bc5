/*
 * Shows a text by the first route that is available: the installed hook, standard error plus the
 * log when no widget application exists, or a modal Qt box. The hook sits in one function static
 * that both functions reach by reference.
 */
#include "launcher/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>
#include <utility>

#include "kiv/base/textutils.h"
#include "kiv/log/log.h"
#include "launcher/qttranslations.h"

namespace kiv::launcher {

namespace {

const char kCaption[] = "提示";

MessageBoxHook& hook() {
    static MessageBoxHook installed;
    return installed;
}

}  // namespace

void showInformation(const std::string& text) {
    if (hook()) {
        hook()(kCaption, text);
        return;
    }
    // A plain QCoreApplication fails this cast too, since widgets need a QApplication.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "%s: %s\n", kCaption, text.c_str());
        logWriteRecord(L"main", toWString(text), 3);
        return;
    }
    // Its button in Chinese like the text, in every program that shows one.
    installQtTranslations();
    QMessageBox::information(nullptr, QString::fromUtf8(kCaption), QString::fromUtf8(text.c_str()),
                             QMessageBox::Ok);
}

MessageBoxHook setMessageBoxHook(MessageBoxHook replacement) {
    return std::exchange(hook(), std::move(replacement));
}

}  // namespace kiv::launcher
