#pragma once
// The controls' interface as text, in place of a type library: class information, then the
// class's own properties, slots and signals in declaration order.

#include <QString>

class QMetaObject;

namespace pxlview5 {

QString metaObjectDump(const QMetaObject& meta);

}  // namespace pxlview5
