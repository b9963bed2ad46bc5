#include "platform/sound.h"

#include <QThread>

#ifdef KX_HAVE_QT_MULTIMEDIA
#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <memory>
#endif

namespace kx::platform {

#ifdef KX_HAVE_QT_MULTIMEDIA
bool playSoundFile(const std::wstring& path) {
    const QString file = QString::fromStdWString(path);
    if (!QCoreApplication::instance() || !QFileInfo(file).isFile()) return false;
    // One effect for the process, living on the GUI thread.
    static QSoundEffect* effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
    return effect->status() != QSoundEffect::Error;
}
#else
bool playSoundFile(const std::wstring&) {
    return false;
}
#endif

void playTone(int, int milliseconds) {
    // No tone generator on this host: silent, but the caller still waits as long as the tone.
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

}  // namespace kx::platform
