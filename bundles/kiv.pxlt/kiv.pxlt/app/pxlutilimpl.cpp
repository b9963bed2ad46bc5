#include "kiv.pxlt/app/pxlutilimpl.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QString>

#include <algorithm>
#include <iterator>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/recordref.h"
#include "kiv/log/log.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "platform/datafolder.h"

namespace kiv::pxlt {

namespace {

// The display-name keys of the members of compound drawing property values.
constexpr const wchar_t* kSubPropertyKeys[] = {
    L"pxlproperty.PEN_COLOR",    L"pxlproperty.PEN_WIDTH",      L"pxlproperty.PEN_STYLE",
    L"pxlproperty.PEN_COSMETIC", L"pxlproperty.BRUSH_COLOR",    L"pxlproperty.BRUSH_STYLE",
    L"pxlproperty.FONT_FAMILY",  L"pxlproperty.FONT_SIZE",      L"pxlproperty.FONT_BOLD",
    L"pxlproperty.FONT_ITALIC",  L"pxlproperty.FONT_UNDERLINE", L"pxlproperty.FONT_STRIKEOUT",
    L"pxlproperty.POINT_X",      L"pxlproperty.POINT_Y",        L"pxlproperty.SIZE_WIDTH",
    L"pxlproperty.SIZE_HEIGHT",  L"pxlproperty.RECT_X",         L"pxlproperty.RECT_Y",
    L"pxlproperty.RECT_WIDTH",   L"pxlproperty.RECT_HEIGHT",
};

// The shared per-user settings of both designers and the screen control: "PxlSystem.ini" in
// the data folder of the organisation "kiv", which QSettings creates with the user's umask.
// The file is UTF-8, so folders written into it by hand read back as written.
class DesignerSettings : public QSettings {
public:
    DesignerSettings()
        : QSettings(
              QString::fromStdString(platform::dataFolder()) + QStringLiteral("/PxlSystem.ini"),
              QSettings::IniFormat) {
        setIniCodec("UTF-8");
    }
};

std::wstring readSetting(const QSettings& settings, const char* key) {
    return settings.value(QString::fromLatin1(key)).toString().toStdWString();
}

std::wstring textOf(const kx::Data& node, const char* name) {
    return kx::toWString(node.getValue(name).toString());
}

// What a file in the graphics library's data text form holds; false when it cannot be read.
bool loadDataFile(const std::wstring& path, kx::Data& file) {
    return !path.empty() && file.load(path);
}

void appendVariable(const kx::Data& variable, bool dicFile, data::Record& out) {
    data::Record& row = out.push("");
    const int type = static_cast<int>(variable.getValue("type").toInt());
    row.setValueByName("name", textOf(variable, "name"), true);
    row.setValueByName("label", textOf(variable, "label"), true);
    row.setValueByName("desc", textOf(variable, "desc"), true);
    row.setValueByName("type", type, true);
    if (type == 1 || type == 2) {
        for (const char* bound : {"minValue", "maxValue", "minScale", "maxScale"}) {
            row.setValueByName(bound, variable.getValue(bound).toReal(), true);
        }
        row.setValueByName("format", textOf(variable, "format"), true);
    }
    if (dicFile) {
        const kx::DataVar& array = variable.getValue("array");
        row.setValueByName("array", array.type() == kx::DT_BOOL && array.toBool(), true);
        row.setValueByName("default", std::string(), true);
    }
}

}  // namespace

PxlUtilImpl::PxlUtilImpl(MetaObject* meta, IComponent*) {
    runtimeData().create(meta, this, nullptr, true);
    loadScriptConfig();
}

// A missing or unreadable file costs only the tooltips: the record stays empty.
void PxlUtilImpl::loadScriptConfig() {
    scriptConfig_.clear();
    if (!scriptConfig_.loadFromRecordFile(kScriptConfigPath)) {
        scriptConfig_.clear();
        logWriteRecord(L"PxlUtil", L"加载lua系统默认函数配置文件失败！", 3);
    }
}

PxlUtilImpl::~PxlUtilImpl() {
    runtimeData().release();
}

RESULT PxlUtilImpl::getAppType(int& kind) {
    kind = appType_;
    return RESULT_OK;
}

RESULT PxlUtilImpl::setAppType(int kind) {
    appType_ = kind;
    return RESULT_OK;
}

RESULT PxlUtilImpl::isSubPropertyKey(const std::wstring& key, bool& result) {
    result = std::find(std::begin(kSubPropertyKeys), std::end(kSubPropertyKeys), key) !=
             std::end(kSubPropertyKeys);
    return RESULT_OK;
}

// Files in name order; a second file of the same base name ("a.tdic" after "a.dic") is keyed
// by its whole file name, so that neither hides the other.
RESULT PxlUtilImpl::listDictionaries(const std::wstring& folder, data::Record& out) {
    QDir dir(QString::fromStdWString(folder));
    if (folder.empty() || !dir.exists()) return RESULT_OK;
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.dic"), QStringLiteral("*.tdic")},
                          QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& file : files) {
        const std::wstring baseName = file.completeBaseName().toStdWString();
        const std::wstring fileName = file.fileName().toStdWString();
        std::string keyword = toString(baseName);
        const data::Record& existing = out.const_at(keyword);
        std::wstring listed;
        if (existing.isValid() && existing.getValueByName("fileName", listed) &&
            listed != fileName) {
            keyword = toString(fileName);
        }
        data::Record& entry = out.get(keyword);
        entry.setValueByName("name", baseName, true);
        entry.setValueByName("fileName", fileName, true);
        entry.setValueByName("type", file.suffix().toStdWString(), true);
    }
    return RESULT_OK;
}

// "array" and "default" belong to the files whose last suffix is "dic".
RESULT PxlUtilImpl::loadDictionary(const std::wstring& path, data::Record& out) {
    kx::Data file;
    if (!loadDataFile(path, file)) return RESULT_NONE;
    const bool dicFile = QFileInfo(QString::fromStdWString(path)).suffix() == QLatin1String("dic");
    out.setValueByName("name", textOf(file, "name"), true);
    for (int i = 0; i < file.count(); ++i) appendVariable(file.const_at(i), dicFile, out);
    return RESULT_OK;
}

RESULT PxlUtilImpl::loadColorLists(const std::wstring& path, data::Record& out) {
    kx::Data file;
    if (!loadDataFile(path, file)) return RESULT_OK;
    out.setValueByName("name", textOf(file, "name"), true);
    for (const char* list : {"system", "user"}) {
        const kx::Data& colours = file.const_at(std::string(list));
        data::Record& target = out.get(list);
        for (int i = 0; i < colours.count(); ++i) {
            const kx::Data& colour = colours.const_at(i);
            target.push(colour.getValue("name").toString())
                .setValueByName("color", colour.getValue("color").toString(), true);
        }
    }
    return RESULT_OK;
}

RESULT PxlUtilImpl::scriptConfig(data::RecordRef& out) {
    out = scriptConfig_;
    return RESULT_OK;
}

RESULT PxlUtilImpl::setLibraryPaths(const std::wstring& library, const std::wstring& system) {
    DesignerSettings settings;
    settings.setValue(QStringLiteral("lib"), QString::fromStdWString(library));
    settings.setValue(QStringLiteral("sys"), QString::fromStdWString(system));
    return RESULT_OK;
}

RESULT PxlUtilImpl::getLibraryPaths(std::wstring& library, std::wstring& system) {
    const DesignerSettings settings;  // the file is read once for both
    library = readSetting(settings, "lib");
    system = readSetting(settings, "sys");
    return RESULT_OK;
}

RESULT PxlUtilImpl::setLastProject(const std::wstring& folder) {
    DesignerSettings().setValue(QStringLiteral("prj"), QString::fromStdWString(folder));
    return RESULT_OK;
}

RESULT PxlUtilImpl::getLastProject(std::wstring& folder) {
    folder = readSetting(DesignerSettings(), "prj");
    return RESULT_OK;
}

}  // namespace kiv::pxlt
