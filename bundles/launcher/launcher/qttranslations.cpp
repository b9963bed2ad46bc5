/*
 * Loads Qt's Chinese base translation and hangs the translator under the application object, where
 * its object name marks the work as done. As a child it is deleted with the application, so a
 * later application gets its own.
 */
#include "launcher/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kiv::launcher {

namespace {

constexpr const char* kTranslatorName = "kiv.launcher.qtbase";

}  // namespace

bool installQtTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return false;
    // Once an application: a later call finds the translator installed.
    if (application->findChild<QTranslator*>(QLatin1String(kTranslatorName),
                                             Qt::FindDirectChildrenOnly) != nullptr) {
        return true;
    }
    auto* translator = new QTranslator(application);
    translator->setObjectName(QLatin1String(kTranslatorName));
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath))) {
        // Left in place, the named child would make the next call answer true without a
        // translation.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace kiv::launcher
