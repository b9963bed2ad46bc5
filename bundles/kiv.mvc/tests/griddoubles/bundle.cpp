// The view grid's doubles for the MVC tests, loaded from the test bundle root as "kiv.grid":
// a style table, a factory and a view model that write every call to their journals, read by
// the procedure "journal", and the type rows of the view grid's cell interfaces.

#include <map>
#include <string>
#include <vector>

#include "kiv.grid/gridids.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/kit/entry.h"
#include "mvctest/recorder.h"

namespace kiv::mvctest {

namespace {

constexpr const char* kStyleDoubleClass = "kiv.grid.Style";

std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

template <class I>
class GridDouble : public I {
public:
    GridDouble(MetaObject* meta, IComponent* parent) {
        this->runtimeData().create(meta, this, parent, true);
    }
    ~GridDouble() override { this->runtimeData().release(); }
    RESULT journal(std::vector<std::string>& out) { return journal_.read(out); }

protected:
    Journal journal_;
};

// A style that writes what it loads to its table's journal.
class StyleDouble : public GridDouble<grid::IStyle> {
public:
    using GridDouble::GridDouble;
    void attach(const std::string& name, Journal* journal) {
        name_ = name;
        tableJournal_ = journal;
    }
    RESULT loadDefine(const data::Record& define) override {
        std::string entry = "load " + name_;
        for (auto it = define.const_property_begin(); !it.atEnd(); ++it) {
            std::string value;
            if (it.name() != "name" && define.getValueByName(it.name(), value)) {
                entry += " " + it.name() + "=" + value;
            }
        }
        if (tableJournal_ != nullptr) tableJournal_->add(entry);
        return RESULT_OK;
    }
    // Nothing else of the style is used.
    RESULT name(std::string&) override { return RESULT_NONE; }
    RESULT setFontFamily(const std::wstring&) override { return RESULT_NONE; }
    RESULT getFontFamily(std::wstring&) override { return RESULT_NONE; }
    RESULT setTextColor(unsigned int) override { return RESULT_NONE; }
    RESULT getTextColor(unsigned int&) override { return RESULT_NONE; }
    RESULT setPointSize(int) override { return RESULT_NONE; }
    RESULT getPointSize(int&) override { return RESULT_NONE; }
    RESULT setWeight(int) override { return RESULT_NONE; }
    RESULT getWeight(int&) override { return RESULT_NONE; }
    RESULT setItalic(bool) override { return RESULT_NONE; }
    RESULT getItalic(bool&) override { return RESULT_NONE; }
    RESULT setBold(bool) override { return RESULT_NONE; }
    RESULT getBold(bool&) override { return RESULT_NONE; }
    RESULT setTextDecoration(int) override { return RESULT_NONE; }
    RESULT getTextDecoration(int&) override { return RESULT_NONE; }
    RESULT setBorderStyleDefine(int) override { return RESULT_NONE; }
    RESULT getBorderStyleDefine(int&) override { return RESULT_NONE; }
    RESULT setBorderColor(unsigned int) override { return RESULT_NONE; }
    RESULT getBorderColor(unsigned int&) override { return RESULT_NONE; }
    RESULT setBorderWidth(int) override { return RESULT_NONE; }
    RESULT getBorderWidth(int&) override { return RESULT_NONE; }
    RESULT setPenStyle(int) override { return RESULT_NONE; }
    RESULT getPenStyle(int&) override { return RESULT_NONE; }
    RESULT setFillColor(unsigned int) override { return RESULT_NONE; }
    RESULT getFillColor(unsigned int&) override { return RESULT_NONE; }
    RESULT setFillStyle(int) override { return RESULT_NONE; }
    RESULT getFillStyle(int&) override { return RESULT_NONE; }
    RESULT setLinearGradient(const grid::GradientStops&) override { return RESULT_NONE; }
    RESULT getLinearGradient(grid::GradientStops&) override { return RESULT_NONE; }
    RESULT setMarge(int, int, int, int) override { return RESULT_NONE; }
    RESULT margins(int&, int&, int&, int&) override { return RESULT_NONE; }
    RESULT setAlignment(int) override { return RESULT_NONE; }
    RESULT getAlignment(int&) override { return RESULT_NONE; }
    RESULT setEntitySizePolicy(int) override { return RESULT_NONE; }
    RESULT getEntitySizePolicy(int&) override { return RESULT_NONE; }
    RESULT attachEntry(grid::StyleEntry*) override { return RESULT_NONE; }
    RESULT setFont(const std::wstring&, unsigned int, int, bool) override { return RESULT_NONE; }
    RESULT reservedStyleOperation1(unsigned long long) override { return RESULT_NONE; }
    RESULT textSize(const std::wstring&, int&, int&) override { return RESULT_NONE; }
    RESULT textBlockSize(const std::wstring&, int&, int&) override { return RESULT_NONE; }
    RESULT drawText(QPainter*, int, int, int, int, const std::wstring&) override {
        return RESULT_NONE;
    }
    RESULT drawTextInColor(QPainter*, int, int, int, int, const std::wstring&,
                           unsigned int) override {
        return RESULT_NONE;
    }
    RESULT drawTextAt(QPainter*, int, int, const std::wstring&) override { return RESULT_NONE; }
    RESULT drawTextAtInColor(QPainter*, int, int, const std::wstring&, unsigned int) override {
        return RESULT_NONE;
    }
    RESULT reservedStyleOperation2(data::Record&, int, int, int, int) override {
        return RESULT_NONE;
    }
    RESULT reservedStyleOperation3(unsigned long long, int, int, int, int) override {
        return RESULT_NONE;
    }

private:
    std::string name_;
    Journal* tableJournal_ = nullptr;
};

// Makes a style for a new name and answers the same one for a known name.
class StyleTableDouble : public GridDouble<grid::IStyleTable> {
public:
    using GridDouble::GridDouble;
    IComponent* defaultStyle() override { return nullptr; }
    RESULT createStyle(const std::string& name, IComponent*& style) override {
        journal_.add("createStyle " + name);
        auto known = styles_.find(name);
        if (known != styles_.end()) {
            style = known->second;
            return RESULT_OK;
        }
        IComponent* made = createComponent(kStyleDoubleClass, this);
        auto* typed = dynamic_cast<StyleDouble*>(made);
        if (typed == nullptr) return RESULT_NONE;
        typed->attach(name, &journal_);
        styles_[name] = made;
        style = made;
        return RESULT_OK;
    }

    RESULT findStyle(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT removeStyle(const std::string&) override { return RESULT_NONE; }
    RESULT clear() override { return RESULT_NONE; }
    RESULT changeCount(unsigned int&) override { return RESULT_NONE; }

private:
    std::map<std::string, IComponent*> styles_;
};

class DBFactoryDouble : public GridDouble<grid::IDBFactory> {
public:
    using GridDouble::GridDouble;
    RESULT registerRender(const std::string& type, const std::wstring& name,
                          const std::string& id) override {
        journal_.add("registerRender " + type + " " + narrow(name) + " " + id);
        return RESULT_OK;
    }
    RESULT registerEditor(const std::string& type, const std::wstring& name,
                          const std::string& id) override {
        journal_.add("registerEditor " + type + " " + narrow(name) + " " + id);
        return RESULT_OK;
    }
    RESULT registerFormator(const std::wstring& name, const std::string& id) override {
        journal_.add("registerFormator " + narrow(name) + " " + id);
        return RESULT_OK;
    }
    RESULT registerValidator(const std::wstring& name, const std::string& id) override {
        journal_.add("registerValidator " + narrow(name) + " " + id);
        return RESULT_OK;
    }
    RESULT formatorId(const std::wstring&, std::string&) override { return RESULT_NONE; }
    RESULT validatorId(const std::wstring&, std::string&) override { return RESULT_NONE; }
    RESULT renderId(const std::string&, const std::wstring&, std::string&) override {
        return RESULT_NONE;
    }
    RESULT editorId(const std::string&, const std::wstring&, std::string&) override {
        return RESULT_NONE;
    }
    RESULT createFormator(const std::wstring&, IComponent*&) override { return RESULT_NONE; }
    RESULT createValidator(const std::wstring&, IComponent*&) override { return RESULT_NONE; }
    RESULT createRender(const std::string&, const std::wstring&, IComponent*&) override {
        return RESULT_NONE;
    }
    RESULT createEditor(const std::string&, const std::wstring&, IComponent*&) override {
        return RESULT_NONE;
    }
};

class ViewModelDouble : public GridDouble<grid::IViewModel> {
public:
    using GridDouble::GridDouble;
    RESULT setDataModel(IComponent* model) override {
        journal_.add("setDataModel " + describeComponent(model));
        return model != nullptr ? RESULT_OK : RESULT_NONE;
    }
    RESULT setGridView(IComponent* view) override {
        journal_.add("setGridView " + describeComponent(view));
        return RESULT_OK;
    }
    bool installStyleTable(IComponent* table) override {
        journal_.add("installStyleTable " + describeComponent(table));
        styleTable_ = grid::IStyleTable::cast(table) != nullptr ? table : nullptr;
        return true;
    }
    bool uninstallStyleTable(IComponent*) override {
        journal_.add("uninstallStyleTable");
        styleTable_ = nullptr;
        return true;
    }
    IComponent* styleTable() override { return styleTable_; }
    RESULT defineEntity(const std::string& name, const std::string& type, const std::wstring&,
                        const std::wstring&, const data::Record&, const std::wstring&,
                        const std::wstring&, const data::Record&) override {
        journal_.add("defineEntity " + name + " " + type);
        return RESULT_OK;
    }
    RESULT createLayout(const std::string& id) override {
        journal_.add("createLayout " + id);
        return RESULT_OK;
    }
    RESULT findItem(const std::string& name, IComponent*& item) override {
        journal_.add("findItem " + name);
        item = nullptr;
        return RESULT_NONE;
    }
    RESULT refresh() override {
        journal_.add("refresh");
        return RESULT_OK;
    }

private:
    IComponent* styleTable_ = nullptr;
};

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.grid");
    bundle.interface<grid::IStyleTable>(grid::IStyleTable::kInterfaceId);
    bundle.interface<grid::IStyle>(grid::IStyle::kInterfaceId);
    bundle.interface<grid::IDBFactory>(grid::IDBFactory::kInterfaceId);
    bundle.interface<grid::IViewModel>(grid::IViewModel::kInterfaceId);
    // The type rows of the interfaces the MVC cells serve.
    bundle.interface<grid::IEditor>(grid::IEditor::kInterfaceId);
    bundle.interface<grid::ITextEditor>(grid::ITextEditor::kInterfaceId,
                                        grid::IEditor::kInterfaceId);
    bundle.component<StyleTableDouble>(grid::kStyleTableClass)
        .implements<grid::IStyleTable>()
        .procedure<&StyleTableDouble::journal>("journal", "+B");
    bundle.component<StyleDouble>(kStyleDoubleClass).implements<grid::IStyle>();
    bundle.component<DBFactoryDouble>(grid::kDBFactoryClass)
        .implements<grid::IDBFactory>()
        .procedure<&DBFactoryDouble::journal>("journal", "+B");
    bundle.component<ViewModelDouble>(grid::kViewModelClass)
        .implements<grid::IViewModel>()
        .procedure<&ViewModelDouble::journal>("journal", "+B");
}

}  // namespace

}  // namespace kiv::mvctest

KIV_BUNDLE(kiv::mvctest::declareBundle)
