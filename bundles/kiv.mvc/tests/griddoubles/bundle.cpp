// The view grid's doubles for the MVC tests, loaded from the test bundle root as "kiv.grid":
// a style table, a factory and a view model that write every call to their journals, read by
// the procedure "journal", and the type rows of the view grid's cell interfaces.

#include <map>
#include <string>
#include <vector>

#include "kiv.grid/gridids.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/istyletable.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv/component/metaobject.h"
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
    RESULT load(const data::Record& define) override {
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
    RESULT textSize(const std::wstring&, int&, int&) override { return RESULT_NONE; }
    RESULT textBlockSize(const std::wstring&, int&, int&) override { return RESULT_NONE; }
    RESULT drawText(QPainter*, int, int, int, int, const std::wstring&) override {
        return RESULT_NONE;
    }
    RESULT drawTextInColour(QPainter*, int, int, int, int, const std::wstring&,
                            unsigned int) override {
        return RESULT_NONE;
    }
    RESULT drawTextAt(QPainter*, int, int, const std::wstring&) override { return RESULT_NONE; }
    RESULT fontFamily(std::wstring&) override { return RESULT_NONE; }
    RESULT fontPointSize(int&) override { return RESULT_NONE; }

private:
    std::string name_;
    Journal* tableJournal_ = nullptr;
};

// Makes a style for a new name and answers the same one for a known name.
class StyleTableDouble : public GridDouble<grid::IStyleTable> {
public:
    using GridDouble::GridDouble;
    RESULT getStyle(const std::string& name, IComponent*& style) override {
        journal_.add("getStyle " + name);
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
