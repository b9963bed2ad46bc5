#pragma once
// Where a main window keeps its geometry and its dock and tool-bar state, and how it asks for
// the user's attention.

#include <QByteArray>
#include <QString>
#include <string>

class QWidget;

namespace kiv::gui::platform {

// The settings store of an organization and application: an INI file under the user's
// configuration folder (QSettings' user scope, redirected by QSettings::setPath).
class WindowSettings {
public:
    WindowSettings(const std::string& organization, const std::string& application);

    // Empty when the key holds nothing.
    QByteArray value(const QString& key) const;
    void setValue(const QString& key, const QByteArray& value);

private:
    QString organization_;
    QString application_;
};

// The key of a window state: group + "/" + key; the store reads "a//b" as "a/b".
QString stateKey(const std::string& group, const std::string& key);

// Raises and activates the window and flashes its task-bar entry once; a window manager may
// refuse the focus.
void flashWindow(QWidget& window);

}  // namespace kiv::gui::platform
