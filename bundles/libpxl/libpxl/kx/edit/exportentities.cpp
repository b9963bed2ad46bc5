/*
 * Collects the objects into an in-memory document, lets the user pick a target and writes the
 * document there as text. The document is filled before the dialog opens, so the file shows the
 * objects as they were when the export began. The configuration is changed and saved after a
 * successful write, not before.
 */
#include "kx/edit/exportentities.h"

#include <QFileDialog>
#include <QFileInfo>
#include <string>

#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/file/pxlfile.h"
#include "kx/init.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/objectref.h"

namespace kx {

void exportEntities(const std::vector<DbObjectReader>& objects) {
    if (objects.empty()) return;
    Data document;
    Data& content = document.push("content");
    for (const DbObjectReader& reader : objects) {
        const DbObject* object = reader.object();
        const ClassDefine* definition = object ? object->classDefine() : nullptr;
        // A null object or one without a class definition is skipped silently, so the file can
        // hold fewer entries than the list.
        if (definition)
            definition->writeObject(object, content.push(definition->entityName()), true);
    }
    std::string folder;
    static_cast<const Data&>(config()).const_at("export").const_at("pxl").getValue("folder",
                                                                                   folder);
    const QString chosen = QFileDialog::getSaveFileName(
        nullptr, QStringLiteral("选择输出的PXL文件"), QString::fromStdWString(toWString(folder)),
        QStringLiteral("PXL Files(*.pxl)"));
    if (chosen.isEmpty()) return;
    if (!writePxlFile(chosen.toStdWString(), document, PXL_TEXT)) return;
    config().get("export").get("pxl").setValue("folder",
                                               toString(QFileInfo(chosen).path().toStdWString()));
    saveConfig();
}

}  // namespace kx
