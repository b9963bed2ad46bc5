/*
 * Keeps its own copy of a definition record and answers queries about the fields from it. The
 * record and its signature change together in loadDefine, which read also goes through, so the
 * signature is computed once per load and comparing two definitions comes down to comparing two
 * strings. Queries first find the child record by index or name, then test isValid before reading
 * its properties, and answer RESULT_NONE when there is no such field.
 */
#include "kiv.dkmcommon/datadefineimpl.h"

#include "kiv/base/codepage.h"
#include "kiv/base/md5.h"
#include "kiv/base/textutils.h"
#include "kiv/data/variant.h"

namespace kiv::dkmcommon {

namespace {

// The field's "type" as narrow text (a wide text converted); false for any other kind.
bool typeText(const data::Record& field, std::string& type) {
    // The property is looked at by kind first, so a number stored under "type" is refused instead
    // of being turned into text.
    const data::Variant& value = field.getValueByName("type");
    if (value.type() == type::TYPE_STR) {
        type = value.toString();
        return true;
    }
    // A wide text that fails to convert counts as no type at all.
    return value.type() == type::TYPE_WSTR && unicodeToAnsi(value.toWString(), type);
}

// Keywords and narrow "type" texts of every field, run together.
std::string signatureOf(const data::Record& definition) {
    // Fields "a" of type "int32" and "b" of type "bool" give "aint32bbool". Order therefore
    // matters, while labels, ranges and visibility can change without changing the signature.
    std::string text;
    for (unsigned int i = 0; i < definition.count(); ++i) {
        const data::Record& field = definition.const_at(i);
        text += field.keyword();
        const data::Variant& type = field.getValueByName("type");
        if (type.type() == type::TYPE_STR) text += type.toString();
    }
    return kiv::md5(text);
}

// A field without a text label falls back to its keyword, so a field that exists gets a label in
// either case; RESULT_NONE is left for a missing field.
RESULT labelOf(const data::Record& field, std::wstring& label) {
    if (!field.isValid()) return RESULT_NONE;
    const data::Variant& value = field.getValueByName("label");
    if (value.type() == type::TYPE_WSTR || value.type() == type::TYPE_STR) {
        field.getValueByName("label", label);
    } else {
        label = toWString(field.keyword());
    }
    return RESULT_OK;
}

// A field that does not carry "visible" also answers RESULT_NONE, which leaves the default to the
// caller.
RESULT visibilityOf(const data::Record& field, bool& visible) {
    if (!field.isValid()) return RESULT_NONE;
    return field.getValueByName("visible", visible) ? RESULT_OK : RESULT_NONE;
}

}  // namespace

// The negative test comes before the cast to unsigned. The reference given back points into
// definition_ and must not be held across loadDefine, which swaps that record out.
const data::Record& DataDefineImpl::fieldAtIndex(int index) const {
    if (index < 0 || static_cast<unsigned int>(index) >= definition_.count()) {
        return data::Record::nil();
    }
    return definition_.const_at(static_cast<unsigned int>(index));
}

const data::Record& DataDefineImpl::fieldNamed(const std::string& name) const {
    return definition_.const_at(name);
}

// A definition that has a name but no fields is not ready.
bool DataDefineImpl::isReady() {
    return definition_.count() > 0;
}

RESULT DataDefineImpl::write(data::Record& out) {
    // No copy is made when the caller hands in the held record itself.
    if (!out.is(definition_)) out.copyFrom(definition_, false);
    return RESULT_OK;
}

// Going through loadDefine keeps the signature in step with the record that was read.
RESULT DataDefineImpl::read(const data::Record& in) {
    return loadDefine(in);
}

RESULT DataDefineImpl::fieldCount(int& count) {
    count = static_cast<int>(definition_.count());
    return RESULT_OK;
}

RESULT DataDefineImpl::md5(std::string& signature) {
    signature = signature_;
    return RESULT_OK;
}

RESULT DataDefineImpl::loadDefine(const data::Record& define) {
    if (!define.is(definition_)) {
        // The copy is completed in a local record and then swapped in, so a copy that throws
        // leaves the old definition in place; the old one is released with the local.
        data::Record copy;
        copy.copyFrom(define, true);  // the nil record gives an empty definition
        definition_.swap(copy);
    }
    // This also runs when the held record was passed in, so a change made to it in place reaches
    // the signature.
    signature_ = signatureOf(definition_);
    return RESULT_OK;
}

RESULT DataDefineImpl::name(std::wstring& name) {
    definition_.getValueByName("名称", name);
    return RESULT_OK;
}

RESULT DataDefineImpl::isSameDefine(IDataDefine* other) {
    if (other == nullptr || other == this) return RESULT_OK;
    std::string theirs;
    // Only two signatures that were both obtained and differ answer RESULT_NONE; a null pointer,
    // the object itself or a definition that gives no signature counts as the same.
    if (other->md5(theirs) != RESULT_OK) return RESULT_OK;
    return theirs == signature_ ? RESULT_OK : RESULT_NONE;
}

RESULT DataDefineImpl::fieldAt(int index, std::string& name, std::string& type) {
    const data::Record& field = fieldAtIndex(index);
    std::string text;
    // The type goes to a local first, so on failure both outputs keep what the caller put there.
    // FrameWriterImpl::buildFields counts on this: its type text stays empty and the field gets no
    // value kind.
    if (!field.isValid() || !typeText(field, text)) return RESULT_NONE;
    name = field.keyword();
    type = text;
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldByName(const std::string& name, int& index, std::string& type) {
    const data::Record& field = fieldNamed(name);
    std::string text;
    if (!field.isValid() || !typeText(field, text)) return RESULT_NONE;
    // The index comes from the record's position, the same numbering that fieldAt takes.
    index = field.index();
    type = text;
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldRange(int index, double& min, double& max) {
    const data::Record& field = fieldAtIndex(index);
    if (!field.isValid()) return RESULT_NONE;
    // Both lookups run before the result is formed, so "max" is still read when "min" is absent;
    // RESULT_OK needs both.
    const bool hasMin = field.getValueByName("min", min);
    const bool hasMax = field.getValueByName("max", max);
    return hasMin && hasMax ? RESULT_OK : RESULT_NONE;
}

RESULT DataDefineImpl::fieldLabel(int index, std::wstring& label) {
    return labelOf(fieldAtIndex(index), label);
}

RESULT DataDefineImpl::fieldLabelByName(const std::string& name, std::wstring& label) {
    return labelOf(fieldNamed(name), label);
}

RESULT DataDefineImpl::fieldText(int, std::string&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldTextByName(const std::string&, std::string&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldNameByText(const std::string&, std::string&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldExtra(int, data::Record&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldExtraByName(const std::string&, data::Record&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldVisible(int index, bool& visible) {
    return visibilityOf(fieldAtIndex(index), visible);
}

RESULT DataDefineImpl::fieldVisibleByName(const std::string& name, bool& visible) {
    return visibilityOf(fieldNamed(name), visible);
}

RESULT DataDefineImpl::reserved(long long) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldLimits(int, bool&, double&, bool&, double&, bool&, double&, bool&,
                                   double&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldLimitsByName(const std::string&, bool&, double&, bool&, double&, bool&,
                                         double&, bool&, double&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::warningValue(int, unsigned long long&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::warningInfo(int, data::Record&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldValueDisplay(int, data::Record&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldValueDisplayByName(const std::string&, data::Record&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::fieldRecord(int, data::RecordRef&) {
    return RESULT_OK;
}

RESULT DataDefineImpl::defineRecord(data::Record&) {
    return RESULT_OK;
}

}  // namespace kiv::dkmcommon
