// Entries for the table store's readers: a table's binary form and the meta definitions of a
// feature file in XML.

#include <cstdlib>
#include <string>
#include <utility>

#include "entries/fuzzentries.h"
#include "entries/fuzzfile.h"
#include "entries/fuzzlayouts.h"
#include "kiv/base/bytearray.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/metadefine.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemetametadefine.h"
#include "kiv/store/tableobjectimpl.h"

namespace kivfuzz {

namespace {

std::string formOf(const kiv::BTable& table) {
    kiv::ByteArray out;
    if (!table.write(out)) std::abort();  // what was read can be written
    return std::string(reinterpret_cast<const char*>(out.getBuffer()), out.getLength());
}

}  // namespace

bool makeFuzzTable(kiv::BTable& table) {
    if (!table.create(kiv::BTABLE_BASE)) return false;
    const std::pair<const wchar_t*, const char*> columns[] = {
        {L"n", "int32"}, {L"d", "double"}, {L"t", "wstring"}, {L"s", "string"}, {L"r", "record"}};
    kiv::IProvider& store = *table.data()->store();
    for (const auto& [name, valueType] : columns) {
        kiv::BFieldDefine define(kiv::BTable::nil(), name,
                                 &kiv::getMetaManager().getMetaMetaDefine(std::string(valueType)),
                                 std::wstring(), true, false);
        if (!store.setField(store.metaDefine().count(), &define)) return false;
    }
    return true;
}

// The first byte says whether unknown fields are skipped. A form that is read writes bytes
// that read again and write the same bytes, and a blocked form that reads as the same table.
int fuzzTableBinary(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool skipUnknown = (data[0] & 1) != 0;
    kiv::ByteArray bytes;
    if (size > 1) bytes.create(data + 1, static_cast<unsigned>(size - 1));
    kiv::BTable table;
    if (!makeFuzzTable(table) || !table.read(bytes, skipUnknown)) return 0;
    const std::string form = formOf(table);
    kiv::BTable again;
    if (!makeFuzzTable(again)) return 0;
    kiv::ByteArray written;
    written.create(reinterpret_cast<const unsigned char*>(form.data()),
                   static_cast<unsigned>(form.size()));
    if (!again.read(written, skipUnknown) || formOf(again) != form) std::abort();
    kiv::ByteArray blocked;
    kiv::BTable fromBlocked;
    if (!table.writeBlocked(blocked) || !makeFuzzTable(fromBlocked)) return 0;
    blocked.setPosition(0);
    if (!fromBlocked.read(blocked, skipUnknown) || formOf(fromBlocked) != form) std::abort();
    return 0;
}

// The sections a feature file holds: value types under "metametas", static definitions under
// "metas"; every definition is also built as a dynamic one.
int fuzzMetaDefineXml(const uint8_t* data, size_t size) {
    const FuzzFile file(data, size, ".xml");
    kiv::data::Record root;
    if (kiv::readXML(file.widePath(), true, true, root) != kiv::RESULT_OK) return 0;
    const kiv::data::Record& valueTypes = root.at("metametas");
    for (unsigned i = 0; i < valueTypes.count(); ++i) {
        kiv::BTableMetaMetaDefine valueType;
        valueType.load(L":fuzz", valueTypes.at(i));
    }
    const kiv::data::Record& metas = root.at("metas");
    for (unsigned i = 0; i < metas.count(); ++i) {
        kiv::BMetaDefine define(kiv::BMetaDefine::STATIC);
        define.load(L":fuzz", metas.at(i));
        kiv::BMetaDefine dynamic(kiv::BMetaDefine::DYNAMIC);
        dynamic.dynamicLoad(L":fuzz.dynamic", metas.at(i));
    }
    return 0;
}

}  // namespace kivfuzz
