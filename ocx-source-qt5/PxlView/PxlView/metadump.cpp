/*
 * Walks a class's meta object and writes one line of text per entry, each group with its own
 * prefix word.
 */
#include "PxlView/metadump.h"

#include <QMetaObject>
#include <QMetaProperty>

namespace pxlview5 {

QString metaObjectDump(const QMetaObject& meta) {
    QString out = QStringLiteral("class %1\n").arg(QLatin1String(meta.className()));
    // Starting at the offset leaves out what the base classes declare: with an offset of 2 and a
    // count of 9, entries 2 to 8 are printed.
    for (int i = meta.classInfoOffset(); i < meta.classInfoCount(); ++i) {
        const QMetaClassInfo info = meta.classInfo(i);
        // Both places are filled in one call, so a "%2" inside a name is not replaced by the
        // value.
        out += QStringLiteral("  info %1 = %2\n")
                   .arg(QLatin1String(info.name()), QLatin1String(info.value()));
    }
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        out += QStringLiteral("  property %1 %2%3\n")
                   .arg(QLatin1String(property.typeName()), QLatin1String(property.name()),
                        property.isStored() ? QStringLiteral(" stored") : QString());
    }
    // Slots, then signals: the order of the control's interface.
    for (const QMetaMethod::MethodType kind : {QMetaMethod::Slot, QMetaMethod::Signal}) {
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod method = meta.method(i);
            // Protected and private slots are dropped; signals pass because Qt 5 reports them as
            // public.
            if (method.methodType() != kind || method.access() != QMetaMethod::Public) continue;
            out += QStringLiteral("  %1 %2 %3\n")
                       .arg(kind == QMetaMethod::Slot ? QStringLiteral("slot")
                                                      : QStringLiteral("signal"),
                            QLatin1String(method.typeName()),
                            QString::fromLatin1(method.methodSignature()));
        }
    }
    return out;
}

}  // namespace pxlview5
