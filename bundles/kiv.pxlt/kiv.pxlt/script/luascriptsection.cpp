#include "kiv.pxlt/script/luascriptsection.h"

#include "kiv/data/record.h"

namespace kiv::pxlt {

void LuaScriptSection::readFrom(const data::Record& record) {
    record.getValueByName("name", name_);
    char kind = 0;
    if (record.getValueByName("scripttype", kind)) kind_ = static_cast<unsigned char>(kind);
    record.getValueByName("title", title);
    record.getValueByName("code", code);
}

void LuaScriptSection::writeTo(data::Record& record) const {
    record.setValueByName("name", name_);
    record.setValueByName("scripttype", static_cast<char>(kind_ & 0xff));
    record.setValueByName("title", title);
    record.setValueByName("code", code);
}

}  // namespace kiv::pxlt
