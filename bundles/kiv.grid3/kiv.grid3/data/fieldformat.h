#pragma once
// FieldFormat: the display formats of a controller per data table and field, read from a
// field-format definition file (a record file whose root children are table entries, keyed
// by the table's meta id, the empty keyword the default entry; each property a field's
// pattern). Fields without a format show their type's own text.

#include <map>
#include <memory>
#include <string>

namespace kiv {
class BField;
class DisplayFormat;
}  // namespace kiv

class FieldFormat {
public:
    FieldFormat();
    ~FieldFormat();
    FieldFormat(const FieldFormat&) = delete;
    FieldFormat& operator=(const FieldFormat&) = delete;

    // Replaces the definitions with the file's. False for an empty path (nothing logged), a
    // path outside the resource aliases or an unreadable file (logged on "format").
    bool load(const std::wstring& path);
    // The display text of the field's value: the format of the table's entry (else the
    // default entry's) for the field, else the field type's own conversion. Enumerations and
    // invalid values always take the type's conversion.
    bool format(const std::string& tableKey, const kiv::BField& field, std::wstring& text) const;
    void clear();

    // The path last given, also when it could not be loaded.
    const std::wstring& path() const { return path_; }
    std::size_t tableCount() const { return tables_.size(); }

private:
    using FieldMap = std::map<std::string, std::unique_ptr<kiv::DisplayFormat>>;

    std::map<std::string, FieldMap> tables_;
    std::wstring path_;
};
