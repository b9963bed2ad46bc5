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
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        if (name != "StyleTable") return false;
        out.push_back(styleTable_);
        return true;
    }
    RESULT setDataModel(IComponent* model) override {
        journal_.add("setDataModel " + describeComponent(model));
        return model != nullptr ? RESULT_OK : RESULT_NONE;
    }
    bool setGridView(IComponent* view) override {
        journal_.add("setGridView " + describeComponent(view));
        return true;
    }
    bool setStyleTable(IComponent* table) override {
        journal_.add("setStyleTable " + describeComponent(table));
        styleTable_ = grid::IStyleTable::cast(table) != nullptr ? table : nullptr;
        return true;
    }
    bool clearStyleTable() override {
        journal_.add("clearStyleTable");
        styleTable_ = nullptr;
        return true;
    }
    RESULT addCellType(const std::string& name, const std::string& type, const std::wstring&,
                       const std::wstring&, const data::Record&, const std::wstring&,
                       const std::wstring&, const data::Record&) override {
        journal_.add("addCellType " + name + " " + type);
        return RESULT_OK;
    }
    RESULT setLayout(const std::string& id) override {
        journal_.add("setLayout " + id);
        return RESULT_OK;
    }
    RESULT findGrid(const std::string& name, IComponent*& item) override {
        journal_.add("findGrid " + name);
        item = nullptr;
        return RESULT_NONE;
    }
    RESULT resetGrids() override {
        journal_.add("resetGrids");
        return RESULT_OK;
    }

    // What the MVC views do not use yet.
    RESULT recordTemplateCount(int&) override { return RESULT_NONE; }
    RESULT gridCount(int&) override { return RESULT_OK; }
    RESULT setAllowEdit(bool) override { return RESULT_OK; }
    RESULT allowEdit(bool&) override { return RESULT_OK; }
    RESULT setFocusGroupName(const std::string&) override { return RESULT_OK; }
    RESULT focusGroupName(std::string&) override { return RESULT_OK; }
    IComponent* layout() override { return nullptr; }
    grid::IDataModel* dataModel() override { return nullptr; }
    IComponent* gridView() override { return nullptr; }
    IComponent* boldedStyle() override { return nullptr; }
    IComponent* resource() override { return nullptr; }
    bool setResource(IComponent*) override { return true; }
    bool clearGridView() override { return true; }
    bool clearResource() override { return true; }
    RESULT reservedViewModelOperation1() override { return RESULT_OK; }
    RESULT recordTemplate(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT findRecordTemplate(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT removeRecordTemplate(const std::string&) override { return RESULT_NONE; }
    RESULT recordTemplateNames(std::vector<std::string>&) override { return RESULT_OK; }
    RESULT clearRecordTemplates() override { return RESULT_OK; }
    RESULT cacheDbFactory() override { return RESULT_OK; }
    RESULT reservedViewModelOperation2() override { return RESULT_OK; }
    RESULT reservedViewModelOperation3() override { return RESULT_OK; }
    RESULT commitEdit() override { return RESULT_OK; }
    RESULT cancelEdit() override { return RESULT_OK; }
    RESULT selectedObjects(IComponent*& grid, std::vector<data::RecordRef>&) override {
        grid = nullptr;
        return RESULT_NONE;
    }
    RESULT addAnimation(const std::string&, const std::vector<std::string>&, int) override {
        return RESULT_NONE;
    }
    RESULT animationFrame(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT removeAnimation(const std::string&) override { return RESULT_NONE; }
    RESULT reservedViewModelOperation4() override { return RESULT_OK; }
    RESULT reservedViewModelOperation5() override { return RESULT_OK; }
    RESULT reservedViewModelOperation6() override { return RESULT_OK; }
    RESULT reservedViewModelOperation7() override { return RESULT_OK; }
    RESULT reservedViewModelOperation8() override { return RESULT_OK; }
    RESULT reservedViewModelOperation9() override { return RESULT_OK; }
    RESULT resizeLayout(int, int) override { return RESULT_NONE; }
    RESULT paint(grid::DrawContext&) override { return RESULT_NONE; }
    RESULT reservedViewModelOperation10() override { return RESULT_OK; }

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
