#include "kiv.utility/desktop/windowgeometryutil.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <memory>

namespace kiv::utility {

namespace {

constexpr const char* kGeometryKey = "windowposition";

std::unique_ptr<QSettings> settingsOf(const std::string& organization,
                                      const std::string& application) {
    // Qt's native format in the user scope, where other programs of the pair look.
    return std::make_unique<QSettings>(QString::fromStdString(organization),
                                       QString::fromStdString(application));
}

}  // namespace

WindowGeometryUtilImpl::~WindowGeometryUtilImpl() {
    runtimeData().release();
}

RESULT WindowGeometryUtilImpl::hasGeometry(const std::string& organization,
                                           const std::string& application) {
    return settingsOf(organization, application)->contains(kGeometryKey) ? RESULT_OK : RESULT_NONE;
}

RESULT WindowGeometryUtilImpl::saveGeometry(const std::string& organization,
                                            const std::string& application,
                                            const std::string& base64) {
    auto settings = settingsOf(organization, application);
    settings->setValue(kGeometryKey, QByteArray::fromBase64(QByteArray::fromStdString(base64)));
    settings->sync();
    return RESULT_OK;
}

RESULT WindowGeometryUtilImpl::loadGeometry(const std::string& organization,
                                            const std::string& application, std::string& base64) {
    auto settings = settingsOf(organization, application);
    if (!settings->contains(kGeometryKey)) return RESULT_NONE;
    base64 = settings->value(kGeometryKey).toByteArray().toBase64().toStdString();
    return RESULT_OK;
}

}  // namespace kiv::utility
