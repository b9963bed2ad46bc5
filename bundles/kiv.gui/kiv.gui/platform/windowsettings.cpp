/*
 * Keeps byte arrays in a per-user INI file and brings a window to the user's notice. Only the two
 * names live in the object: each read or write opens its own QSettings. Keys made by stateKey fit
 * both calls.
 */
#include "kiv.gui/platform/windowsettings.h"

#include <QApplication>
#include <QSettings>
#include <QWidget>

#include "kiv.gui/platform/text.h"

namespace kiv::gui::platform {

WindowSettings::WindowSettings(const std::string& organization, const std::string& application)
    : organization_(fromNarrow(organization)), application_(fromNarrow(application)) {}

QByteArray WindowSettings::value(const QString& key) const {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, organization_,
                             application_);
    // A missing key gives an invalid variant, which converts to an empty array, so it reads like a
    // stored empty value.
    return settings.value(key).toByteArray();
}

void WindowSettings::setValue(const QString& key, const QByteArray& value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, organization_, application_);
    // The same bytes already stored would be written back as they are: the file stays.
    const QVariant stored = settings.value(key);
    // The type is compared as well, because a missing key also converts to an empty array: without
    // it, a first empty value would never be stored.
    if (stored.userType() == QMetaType::QByteArray && stored.toByteArray() == value) return;
    settings.setValue(key, value);
    settings.sync();
}

QString stateKey(const std::string& group, const std::string& key) {
    return fromNarrow(group) + QLatin1Char('/') + fromNarrow(key);
}

void flashWindow(QWidget& window) {
    window.raise();
    window.activateWindow();
    // With a duration of 0 the alert lasts until the window becomes active.
    QApplication::alert(&window, 0);
}

}  // namespace kiv::gui::platform
