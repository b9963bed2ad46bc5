#pragma once
// LuaScriptSection: one piece of a component's script as the script editor shows it: its kind,
// the member it belongs to, a rich-text title and its code, with the record form in which it
// travels between the document and the editor ("name", "scripttype", "title", "code").

#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

// Section kinds.
enum SectionKind : int {
    kSectionPropertySetter = 0,
    kSectionPropertyGetter = 1,
    kSectionService = 2,
    kSectionSignalSlot = 3,
    kSectionCSignalSlot = 4,
    kSectionNotifySlot = 5,
    kSectionOnInit = 6,
    kSectionOnRun = 7,
    kSectionOnDataInit = 8,
    kSectionOnDataChanged = 9,
    kSectionOnDataQuery = 10,
    kSectionOnTranslate = 11,
    kSectionOnViewVisibleChanged = 12,
    kSectionCustom = 13,
    kSectionDelegate = 14,
    kSectionNone = 15,
};

class LuaScriptSection {
public:
    LuaScriptSection() = default;
    LuaScriptSection(int kind, std::string name, std::wstring title, std::wstring code)
        : kind_(kind), name_(std::move(name)), title(std::move(title)), code(std::move(code)) {}
    virtual ~LuaScriptSection() = default;

    int kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void setName(const std::string& name, int kind) {
        name_ = name;
        kind_ = kind;
    }
    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

    // Takes the four keys that are present; an absent key keeps its field.
    void readFrom(const data::Record& record);
    // Sets the four keys, adding the absent ones; other keys stay.
    void writeTo(data::Record& record) const;

private:
    int kind_ = kSectionNone;
    std::string name_;

public:
    std::wstring title;
    std::wstring code;

private:
    bool modified_ = false;
};

}  // namespace kiv::pxlt
