#pragma once
// PropertyTemplates: what the two property views share of their rows, by the view's type-key
// prefix ("pxlproperty." or "pxlproperty1."): the row records of categories, properties and the
// members of composite values, the built-in meta and row-view templates, the definitions'
// extension by enumerated properties and their font list, and the conversion of an edited
// value back into a graphics-library value, whole or one member of a composite.

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <string>

#include "kiv/data/record.h"

namespace kiv::data {
class Variant;
}  // namespace kiv::data

namespace kx {
class Data;
class Variable;
}  // namespace kx

namespace kiv::pxlt {

class PropertyTemplates {
public:
    // What a conversion made of an edited value.
    enum class Conversion { Converted, Refused, NoEntry };

    static constexpr int kScreenResolution = 96;

    // Where problems with enumerations are reported; the log channel "元件设计" by default.
    using Log = std::function<void(const std::wstring& text)>;

    explicit PropertyTemplates(std::string prefix);
    void setLog(Log log) { log_ = std::move(log); }
    void report(const std::wstring& text) const { log_(text); }

    const std::string& prefix() const { return prefix_; }
    const data::Record& metaTemplate() const { return metaTemplate_; }
    const data::Record& rowTemplate() const { return rowTemplate_; }

    // The members of a composite under its row; with hasValue false every value is nil.
    static void addPenRows(data::Record& row, bool hasValue, const QPen& pen);
    static void addBrushRows(data::Record& row, bool hasValue, const QBrush& brush);
    static void addFontRows(data::Record& row, bool hasValue, const QFont& font);
    static void addPointRows(data::Record& row, bool hasValue, const QPointF& point);
    static void addSizeRows(data::Record& row, bool hasValue, const QSizeF& size);
    static void addRectRows(data::Record& row, bool hasValue, const QRectF& rect);
    // Sets the row's "*" and "value" by the value's kind and adds a composite's members; a pen,
    // brush or font also gets its "text", the label the row shows. An enumerated number, bool or
    // text takes the enumeration key as its row type. False for a kind without a row type.
    static bool fillValueRow(data::Record& row, const kx::Variable& value,
                             const std::string& enumerationKey);

    static bool hasMetaNamed(const data::Record& metas, const std::string& key);
    // Adds the enumeration's meta type under "metadefine/metametas"; false when it cannot.
    bool addEnumMetaType(data::Record& definitions, const kx::Data& enumeration,
                         const std::string& key) const;
    void addEnumMeta(const std::string& key, data::Record& meta) const;
    // The meta type, the meta and the row template of one enumerated property, each added once.
    void registerEnumeration(data::Record& definitions, const kx::Data& enumeration,
                             const std::string& key) const;
    // Fills the "FontFamily" meta type with the system's families; false without it.
    static bool fillFontFamilies(data::Record& definitions);

    // A whole value by its type key (not an enumeration key).
    Conversion convertValue(const std::string& typeKey, const data::Variant& value,
                            kx::Variable& out) const;
    // An enumerated value by its property's kind (kx::ParameterTable::Type).
    static Conversion convertEnumerated(int kind, const data::Variant& value, kx::Variable& out);
    bool isSubPropertyKey(const std::string& typeKey) const;
    // Changes one member of the composite in place.
    Conversion convertSubValue(const std::string& typeKey, const data::Variant& value,
                               kx::Variable& composite) const;

private:
    std::string prefix_;
    Log log_;
    data::Record metaTemplate_;
    data::Record rowTemplate_;
};

// An object id: an ASCII letter, then ASCII letters, digits or "_".
bool isValidObjectId(const std::string& id);

// The text with "&", "<", ">" and '"' written as HTML entities.
std::wstring escapeHtml(const std::wstring& text);
// The plain text of a label in the rich text this bundle writes: tags dropped, the entities
// above and "&#39;" read back, "&nbsp;" as a blank.
std::wstring plainTextOfHtml(const std::wstring& html);

}  // namespace kiv::pxlt
