// The view grid's doubles for the MVC tests, loaded from the test bundle root as "kiv.grid":
// a style table, a factory and a view model that write every call to their journals, read by
// the procedure "journal", the view model's layout, grids, axes and templates, a text render
// and editor that keep what they are given, a grid view, and the type rows of the view grid's
// cell interfaces. The view model plays the grid: "readRows" reads every row and cell through
// its data model, "commitCell" edits one cell; "readTree" and "editCell" do the same for rows
// and their children by path.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "griddoubles/celldoubles.h"
#include "griddoubles/griddouble.h"
#include "griddoubles/layoutdoubles.h"
#include "kiv.grid/cellfill.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/idatamodel.h"
#include "kiv.grid/idbfactory.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/itexteditor.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/entry.h"
#include "mvctest/recorder.h"

namespace kiv::mvctest {

namespace {

constexpr const char* kStyleDoubleClass = "kiv.grid.Style";
constexpr const char* kRecordTemplateClass = "kiv.grid.RecordTemplate";
constexpr const char* kTextEditorClass = "kiv.grid.TextEditor";

// Cuts each wide character to one char, which keeps ASCII names as they are; other characters are
// not encoded. The factory builds both its map keys and its journal entries with it, so filing and
// finding agree.
std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// Shared by `drawText` and `drawTextInColor`. The box is 7 pixels wide per character and cut at
// the rectangle: "abcd" in a rectangle 20 wide and 30 high fills 20 x 10 pixels, since 4 * 7 = 28
// is cut to 20. An empty text fills nothing.
RESULT paintTextBox(QPainter* painter, int x, int y, int width, int height,
                    const std::wstring& text, const QColor& color) {
    if (painter == nullptr) return RESULT_NONE;
    const QRect box(x, y, static_cast<int>(text.size()) * 7, 10);
    painter->fillRect(box.intersected(QRect(x, y, width, height)), color);
    return RESULT_OK;
}

// A style that writes what it loads to its table's journal.
class StyleDouble : public GridDouble<grid::IStyle> {
public:
    using GridDouble::GridDouble;
    // Called by the table right after the style is made. The journal is borrowed from the table,
    // so a style must not load once its table is gone; a style that was not attached loads without
    // writing anything.
    void attach(const std::string& name, Journal* journal) {
        name_ = name;
        tableJournal_ = journal;
    }
    // Writes one entry with the properties in the record's own order. A define with name "title",
    // bold "1" and size "12" loaded by the style "title" gives "load title bold=1 size=12".
    RESULT loadDefine(const data::Record& define) override {
        std::string entry = "load " + name_;
        for (auto it = define.const_property_begin(); !it.atEnd(); ++it) {
            std::string value;
            // The name is left out because the entry already starts with the style's own name. A
            // property that cannot be read as a string is dropped from the entry and does not fail
            // the load.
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
    // The size of the box drawText paints for the text.
    RESULT textSize(const std::wstring& text, int& width, int& height) override {
        width = 7 * static_cast<int>(text.size());
        height = 10;
        return RESULT_OK;
    }
    RESULT textBlockSize(const std::wstring&, int&, int&) override { return RESULT_NONE; }
    // A text paints as a box of 7 x 10 pixels a character in its colour (black for the
    // style's own), cut at the rectangle, so that image probes see where and in what colour.
    RESULT drawText(QPainter* painter, int x, int y, int width, int height,
                    const std::wstring& text) override {
        return paintTextBox(painter, x, y, width, height, text, QColor(0, 0, 0));
    }
    // The colour as red, green, blue and alpha bytes from the top.
    RESULT drawTextInColor(QPainter* painter, int x, int y, int width, int height,
                           const std::wstring& text, unsigned int color) override {
        // Alpha sits in the lowest byte, unlike QRgb, where it is the highest, so the bytes are
        // taken apart by hand: 0xFF000080 becomes red 255, green 0, blue 0 and alpha 128. In the
        // painter's default mode a colour with alpha below 255 is blended with what is already
        // painted.
        return paintTextBox(
            painter, x, y, width, height, text,
            QColor((color >> 24) & 0xFF, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF));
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
    // The journal entry comes before the lookup, so repeated requests for one name show up
    // although they share one style. `style` is assigned only on success.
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

// Journals the classes filed in it and makes renders and editors by the filed names.
class DBFactoryDouble : public GridDouble<grid::IDBFactory> {
public:
    using GridDouble::GridDouble;
    // The key is type and name joined by a blank, so the same name can be filed for several types:
    // "int Number" and "string Number" are two entries. Filing a key again replaces the id in the
    // map, while the journal keeps both calls.
    RESULT registerRender(const std::string& type, const std::wstring& name,
                          const std::string& id) override {
        journal_.add("registerRender " + type + " " + narrow(name) + " " + id);
        renders_[type + " " + narrow(name)] = id;
        return RESULT_OK;
    }
    RESULT registerEditor(const std::string& type, const std::wstring& name,
                          const std::string& id) override {
        journal_.add("registerEditor " + type + " " + narrow(name) + " " + id);
        editors_[type + " " + narrow(name)] = id;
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
    RESULT renderId(const std::string& type, const std::wstring& name, std::string& id) override {
        return filedId(renders_, type, name, id);
    }
    RESULT editorId(const std::string& type, const std::wstring& name, std::string& id) override {
        return filedId(editors_, type, name, id);
    }
    RESULT createFormator(const std::wstring&, IComponent*&) override { return RESULT_NONE; }
    RESULT createValidator(const std::wstring&, IComponent*&) override { return RESULT_NONE; }
    RESULT createRender(const std::string& type, const std::wstring& name,
                        IComponent*& made) override {
        return createFiled(renders_, type, name, made);
    }
    RESULT createEditor(const std::string& type, const std::wstring& name,
                        IComponent*& made) override {
        return createFiled(editors_, type, name, made);
    }

private:
    using Filed = std::map<std::string, std::string>;
    // Builds the key exactly as `registerRender` and `registerEditor` do; a change to one of them
    // has to be made in the others. `id` is assigned only when the entry is found.
    static RESULT filedId(const Filed& filed, const std::string& type, const std::wstring& name,
                          std::string& id) {
        auto found = filed.find(type + " " + narrow(name));
        if (found == filed.end()) return RESULT_NONE;
        id = found->second;
        return RESULT_OK;
    }
    // Assigns `made` in either case, null when nothing is filed or the class cannot be made, so
    // the result and the pointer agree. The caller has to take the component over, as `openEditor`
    // does with its handle.
    static RESULT createFiled(const Filed& filed, const std::string& type, const std::wstring& name,
                              IComponent*& made) {
        std::string id;
        made = filedId(filed, type, name, id) == RESULT_OK ? createComponent(id, nullptr) : nullptr;
        return made != nullptr ? RESULT_OK : RESULT_NONE;
    }

    Filed renders_;
    Filed editors_;
};

// Stands in for the grid between a test and a data model. The view under test sets the model, the
// style table, the cell types, the templates and the layout through the interface, and the double
// keeps what it needs of them. The test then calls the procedures, which ask the model for rows
// and cells as a grid would, starting at the record of the layout's last grid. Reading therefore
// needs `setDataModel`, `setLayout` and a grid made in that layout first; otherwise `readRows` and
// `readTree` answer RESULT_NONE.
class ViewModelDouble : public GridDouble<grid::IViewModel> {
public:
    using GridDouble::GridDouble;
    // Lets go of the open editor first, then the templates and the layout. The data model and the
    // style table are held by plain pointers and are not released here, because the double does
    // not own them.
    ~ViewModelDouble() override {
        open_.release();
        for (auto& [name, handle] : templates_) handle->release();
        layout_.release();
    }
    // Answers true for "StyleTable" even when no table is set, and the entry pushed is null then;
    // the caller has to look at the pointer, not just the result.
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        if (name != "StyleTable") return false;
        out.push_back(styleTable_);
        return true;
    }
    IComponent* layout() override { return layout_.component(); }
    // Keeps the model twice: as IDataModel for the calls below and as a component for plugs and
    // editors. The result only tells whether a component was given; for one that is no data model,
    // `model_` is null and the procedures that read or edit cells answer RESULT_NONE. The model is
    // borrowed, so it has to outlive its use here or be replaced by null first.
    RESULT setDataModel(IComponent* model) override {
        journal_.add("setDataModel " + describeComponent(model));
        model_ = dynamic_cast<grid::IDataModel*>(model);
        modelComponent_ = model;
        return model != nullptr ? RESULT_OK : RESULT_NONE;
    }
    // Kept without a journal entry: every grid view tells its view model at once.
    bool setGridView(IComponent* view) override {
        gridView_.assign(view);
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
                       const std::wstring&, const data::Record& renderAttributes,
                       const std::wstring& editorName, const std::wstring&,
                       const data::Record& editorAttributes) override {
        journal_.add("addCellType " + name + " " + type);
        // A second definition of the same name replaces both entries. With 2 render attributes and
        // no editor attributes, `entityAttributes` answers "2 0" for it; the type and editor name
        // are what `openEditor` needs to make the editor.
        attributes_[name] = {renderAttributes.count(), editorAttributes.count()};
        cellTypes_[name] = {type, editorName};
        return RESULT_OK;
    }
    // "<render attribute count> <editor attribute count>" of a defined entity, empty for none.
    RESULT entityAttributes(const std::string& name, std::string& counts) {
        auto found = attributes_.find(name);
        if (found == attributes_.end()) return RESULT_NONE;
        counts = std::to_string(found->second.first) + " " + std::to_string(found->second.second);
        return RESULT_OK;
    }
    RESULT setLayout(const std::string& id) override {
        journal_.add("setLayout " + id);
        // The former layout goes before the new one is made, and rows can be read again once the
        // new layout has a grid. `id` is only journaled; the class made is the same whatever the
        // id.
        layout_.release();
        layout_.____attach(createComponent(grid::kVLayoutClass, nullptr));
        auto* layout = dynamic_cast<LayoutDouble*>(layout_.component());
        if (layout == nullptr) return RESULT_NONE;
        layout->attach(&journal_);
        return RESULT_OK;
    }
    RESULT recordTemplate(const std::string& name, IComponent*& item) override {
        journal_.add("recordTemplate " + name);
        // A reference into the map, so that filling the handle files the template in one step. The
        // template is made at the first request and later ones get the same component. If making
        // it failed, the empty handle stays filed and later requests answer RESULT_NONE without
        // another try.
        std::unique_ptr<Component>& handle = templates_[name];
        if (handle == nullptr) {
            handle = std::make_unique<Component>();
            handle->____attach(createComponent(kRecordTemplateClass, nullptr));
            auto* made = dynamic_cast<RecordTemplateDouble*>(handle->component());
            if (made != nullptr) made->link(&journal_, "template " + name + " ");
        }
        item = handle->component();
        return item != nullptr ? RESULT_OK : RESULT_NONE;
    }
    RESULT resetGrids() override {
        journal_.add("resetGrids");
        return RESULT_OK;
    }
    RESULT findGrid(const std::string& name, IComponent*& item) override {
        journal_.add("findGrid " + name);
        item = nullptr;
        return RESULT_NONE;
    }
    // The selection set by "select" (row indices of the data model), 0 before.
    RESULT selectedObjects(IComponent*& grid, std::vector<data::RecordRef>& objects) override {
        if (!focused_) return RESULT_NONE;
        grid = lastGrid();
        objects.clear();
        for (int index : selection_) {
            data::RecordRef row;
            if (model_ != nullptr && model_->rowObject(root(), index, row) == RESULT_OK) {
                objects.push_back(row);
            }
        }
        return RESULT_OK;
    }

    // An empty list still counts as a selection: `selectedObjects` then succeeds with no objects,
    // where before the first `select` it answers RESULT_NONE.
    RESULT select(const std::vector<int>& rows) {
        focused_ = true;
        selection_ = rows;
        return RESULT_OK;
    }
    // One entry per cell of every row: "<row> <cell> <value>", the value as the render got it.
    RESULT readRows(std::vector<std::string>& out) { return readAll(out, false); }
    // Edits the cell of a row as the grid does: editor prepared, given the value, committed.
    RESULT commitCell(int index, const std::string& cell, const data::Variant& value) {
        IComponent* top = root();
        data::RecordRef row;
        if (model_ == nullptr || model_->rowObject(top, index, row) != RESULT_OK || row.isEmpty()) {
            return RESULT_NONE;
        }
        Component editor(createComponent(kTextEditorClass, nullptr));
        auto* typed = dynamic_cast<EditorDouble*>(editor.component());
        if (typed == nullptr) return RESULT_NONE;
        model_->loadEditor(top, row.record(), cell, typed);
        // Set after `loadEditor`, so that the value to commit replaces whatever the model put
        // there.
        typed->setValue("value", value);
        bool accepted = false;
        const RESULT committed = model_->commitEditor(top, row.record(), cell, typed, accepted);
        editor.release();
        return committed == RESULT_OK && accepted ? RESULT_OK : RESULT_NONE;
    }

    // Opens the cell of a row as the grid does: the editor the data model's factory makes by
    // the editor name of the cell's entity, attached under `parent`, its signals connected,
    // then prepared by the data model. It stays open until `closeEditor`.
    RESULT openEditor(int index, const std::string& cell, IComponent* parent, IComponent*& editor) {
        // Cleared first, so a failed call leaves the caller with null. An editor still open is
        // then let go without a commit, because `open_` holds one editor at a time.
        editor = nullptr;
        open_.release();
        IComponent* top = root();
        data::RecordRef row;
        if (model_ == nullptr || model_->rowObject(top, index, row) != RESULT_OK || row.isEmpty()) {
            return RESULT_NONE;
        }
        std::string templateName;
        model_->objectTemplate(top, row.record(), templateName);
        std::string entity;
        for (const RecordTemplateDouble::Field& field : fieldsOf(templateName)) {
            if (field.name == cell) entity = field.entity;
        }
        auto type = cellTypes_.find(entity);
        auto* factory = grid::IDBFactory::cast(
            modelComponent_ != nullptr ? modelComponent_->getPlug("dbFactory") : nullptr);
        IComponent* made = nullptr;
        // The order of the tests matters: `type` may be the end iterator and `factory` null, and
        // both are used in the third test.
        if (type == cellTypes_.end() || factory == nullptr ||
            factory->createEditor(type->second.first, type->second.second, made) != RESULT_OK) {
            return RESULT_NONE;
        }
        // Handed to the handle before the cast, so that an editor of the wrong kind can be
        // released on the way out.
        open_.____attach(made);
        auto* typed = grid::IEditor::cast(made);
        if (typed == nullptr) {
            open_.release();
            return RESULT_NONE;
        }
        openRow_ = row;
        openCell_ = cell;
        // The row handle is the address of the row's record and nothing more, so it means
        // something only while that record lives.
        typed->create(modelComponent_, reinterpret_cast<grid::RowHandle>(&row.record()), cell,
                      nullptr, parent);
        typed->connectWidget();
        model_->loadEditor(top, row.record(), cell, made);
        editor = made;
        return RESULT_OK;
    }
    // Commits the open editor and lets it go: "result=<r> accepted=<0|1>".
    RESULT closeEditor(std::string& outcome) {
        IComponent* editor = open_.component();
        if (editor == nullptr || model_ == nullptr || openRow_.isEmpty()) return RESULT_NONE;
        bool accepted = false;
        // The root is asked for again, so the commit goes to the last grid at this moment, which
        // can differ from the one used at opening if another grid was made in between.
        const RESULT result =
            model_->commitEditor(root(), openRow_.record(), openCell_, editor, accepted);
        outcome = "result=" + std::to_string(result) + " accepted=" + (accepted ? "1" : "0");
        open_.release();
        openRow_ = data::RecordRef();
        return RESULT_OK;
    }

    // Every row and its children, depth first, one entry per cell: "<path> <cell> <value>"
    // (paths "1", "1.0", ...), " [<attribute> ...]" when the render got attributes and " *"
    // when the model calls the cell editable.
    RESULT readTree(std::vector<std::string>& out) { return readAll(out, true); }
    // Edits the cell of the row at a path: the editor is prepared and given the value, then
    // committed, or with `live` handed to editorChanged; "result=<r> accepted=<0|1>".
    RESULT editCell(const std::string& path, const std::string& cell, const data::Variant& value,
                    bool live, std::string& outcome) {
        IComponent* top = root();
        data::RecordRef row;
        if (model_ == nullptr || !rowAt(top, path, row)) return RESULT_NONE;
        Component editor(createComponent(kTextEditorClass, nullptr));
        auto* typed = dynamic_cast<EditorDouble*>(editor.component());
        if (typed == nullptr) return RESULT_NONE;
        model_->loadEditor(top, row.record(), cell, typed);
        typed->setValue("value", value);
        bool accepted = false;
        // `editorChanged` takes no `accepted`, so with `live` the outcome ends in "accepted=0"
        // whatever the model did.
        const RESULT result = live ? model_->editorChanged(top, row.record(), cell, typed)
                                   : model_->commitEditor(top, row.record(), cell, typed, accepted);
        outcome = "result=" + std::to_string(result) + " accepted=" + (accepted ? "1" : "0");
        editor.release();
        return RESULT_OK;
    }

    // What the MVC views do not use yet.
    RESULT recordTemplateCount(int&) override { return RESULT_NONE; }
    RESULT gridCount(int&) override { return RESULT_OK; }
    RESULT setAllowEdit(bool) override { return RESULT_OK; }
    RESULT allowEdit(bool&) override { return RESULT_OK; }
    RESULT setFocusGroupName(const std::string&) override { return RESULT_OK; }
    RESULT focusGroupName(std::string&) override { return RESULT_OK; }
    grid::IDataModel* dataModel() override { return nullptr; }
    IComponent* gridView() override { return gridView_.get(); }
    IComponent* boldedStyle() override { return nullptr; }
    IComponent* resource() override { return nullptr; }
    bool setResource(IComponent*) override { return true; }
    bool clearGridView() override { return true; }
    bool clearResource() override { return true; }
    RESULT reservedViewModelOperation1() override { return RESULT_OK; }
    RESULT findRecordTemplate(const std::string&, IComponent*&) override { return RESULT_NONE; }
    RESULT removeRecordTemplate(const std::string&) override { return RESULT_NONE; }
    RESULT recordTemplateNames(std::vector<std::string>&) override { return RESULT_OK; }
    RESULT clearRecordTemplates() override { return RESULT_OK; }
    RESULT cacheDbFactory() override { return RESULT_OK; }
    RESULT reservedViewModelOperation2() override { return RESULT_OK; }
    RESULT reservedViewModelOperation3() override { return RESULT_OK; }
    RESULT commitEdit() override { return RESULT_OK; }
    RESULT cancelEdit() override { return RESULT_OK; }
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
    ComponentWeakHandle gridView_;
    LayoutGridDouble* lastGrid() const {
        auto* layout = dynamic_cast<LayoutDouble*>(layout_.component());
        return layout != nullptr ? layout->lastGrid() : nullptr;
    }
    // The record the model gives for the last grid, asked for by grid id and index 0. Null stands
    // for a missing model, a missing grid or a refusal by the model, and `readAll` stops on it.
    IComponent* root() {
        LayoutGridDouble* grid = lastGrid();
        IComponent* top = nullptr;
        if (model_ == nullptr || grid == nullptr ||
            model_->gridRecord(grid->gridId(), 0, top) != RESULT_OK) {
            return nullptr;
        }
        return top;
    }
    // The row at a dotted path of row and child indices.
    bool rowAt(IComponent* top, const std::string& path, data::RecordRef& row) {
        std::size_t start = 0;
        bool first = true;
        while (start <= path.size()) {
            const std::size_t end = std::min(path.find('.', start), path.size());
            const int index = std::stoi(path.substr(start, end - start));
            data::RecordRef next;
            const RESULT found = first ? model_->rowObject(top, index, next)
                                       : model_->childObject(top, row.record(), index, next);
            if (found != RESULT_OK || next.isEmpty()) return false;
            // Replaced only after the lookup, since `childObject` reads the parent from `row`.
            // When a later step fails, `row` holds the last ancestor found.
            row = next;
            first = false;
            start = end + 1;
        }
        return !first;
    }
    RESULT readAll(std::vector<std::string>& out, bool tree) {
        out.clear();
        IComponent* top = root();
        int count = 0;
        if (model_ == nullptr || top == nullptr || model_->rowCount(top, count) != RESULT_OK) {
            return RESULT_NONE;
        }
        for (int i = 0; i < count; ++i) {
            data::RecordRef row;
            if (model_->rowObject(top, i, row) != RESULT_OK || row.isEmpty()) {
                // A gap is noted and the reading goes on, so the entries of later rows keep the
                // model's indices: "2 none" stands for a missing row 2.
                out.push_back(std::to_string(i) + " none");
                continue;
            }
            if (readSubtree(top, row.record(), std::to_string(i), tree, out) != RESULT_OK) {
                return RESULT_NONE;
            }
        }
        return RESULT_OK;
    }
    // Writes the cells of one row, then calls itself for its children, so a parent's entries come
    // before those of its children. Without `tree` it stops after the cells and leaves out
    // attributes and edit marks. The model's children must not form a circle, as nothing else ends
    // the descent.
    RESULT readSubtree(IComponent* top, data::Record& row, const std::string& path, bool tree,
                       std::vector<std::string>& out) {
        std::string name;
        model_->objectTemplate(top, row, name);
        for (const RecordTemplateDouble::Field& field : fieldsOf(name)) {
            // A fresh render for each cell, so that values and attributes of the cell before
            // cannot show up in this one.
            Component render(createComponent(grid::kTextRenderClass, nullptr));
            auto* cell = dynamic_cast<RenderDouble*>(render.component());
            if (cell == nullptr) return RESULT_NONE;
            // As the view grid reads a cell.
            const RESULT filled = grid::fillCellRender(*model_, top, row, field.name, *cell);
            // Gives "0 title Box" for a filled cell, and "0 title refused" when the render could
            // not be filled, so a refusal is visible and does not stop the reading.
            std::string entry =
                path + " " + field.name + " " +
                (filled == RESULT_OK ? valueText(cell->values()("value")) : "refused");
            if (!tree) {
                out.push_back(entry);
                render.release();
                continue;
            }
            // Only the names of the attributes are listed, parted by blanks. An editable cell with
            // two attributes in child 0 of row 1 reads "1.0 title Box [bold color] *".
            std::string attributes;
            for (auto it = cell->attributes().const_property_begin(); !it.atEnd(); ++it) {
                attributes += (attributes.empty() ? "" : " ") + it.name();
            }
            if (!attributes.empty()) entry += " [" + attributes + "]";
            bool editable = false;
            if (model_->canEdit(top, row, field.name, editable) == RESULT_OK && editable) {
                entry += " *";
            }
            out.push_back(entry);
            render.release();
        }
        int children = 0;
        // Set back to 0 on failure, because the model may have written to the count before it
        // failed.
        if (!tree || model_->childCount(top, row, children) != RESULT_OK) children = 0;
        for (int k = 0; k < children; ++k) {
            data::RecordRef child;
            // A missing child is passed over without an entry, unlike a missing top row, but its
            // index is used up, so the paths of the children after it still match the model.
            if (model_->childObject(top, row, k, child) != RESULT_OK || child.isEmpty()) continue;
            if (readSubtree(top, child.record(), path + "." + std::to_string(k), tree, out) !=
                RESULT_OK) {
                return RESULT_NONE;
            }
        }
        return RESULT_OK;
    }
    // Returns a copy, and an empty list for a name that was not asked for with `recordTemplate`.
    // The search adds nothing to the map, which matters because the destructor calls `release`
    // through the stored pointers and a null one would break it.
    std::vector<RecordTemplateDouble::Field> fieldsOf(const std::string& name) const {
        auto found = templates_.find(name);
        if (found == templates_.end()) return {};
        auto* made = dynamic_cast<RecordTemplateDouble*>(found->second->component());
        return made != nullptr ? made->fields() : std::vector<RecordTemplateDouble::Field>{};
    }

    IComponent* styleTable_ = nullptr;
    std::map<std::string, std::pair<unsigned int, unsigned int>> attributes_;
    grid::IDataModel* model_ = nullptr;
    IComponent* modelComponent_ = nullptr;
    // Of each entity: its data type and editor name.
    std::map<std::string, std::pair<std::string, std::wstring>> cellTypes_;
    Component open_;
    data::RecordRef openRow_;
    std::string openCell_;
    Component layout_;
    std::map<std::string, std::unique_ptr<Component>> templates_;
    // Tells no selection yet from an empty one, which `selection_` alone cannot.
    bool focused_ = false;
    std::vector<int> selection_;
};

// The class names in the component rows have to match those given to `createComponent` above,
// because the code there casts the result to the double classes and gives up when the cast fails.
void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.grid");
    // What the host of a cell editor answers, as the view grid defines it.
    bundle.feature("kiv.grid.feature.EditorEventHandler")
        .service("endEdit", "!ZEkiv.IComponent")
        .service("cancelEdit", "!ZEkiv.IComponent")
        .service("nextEdit", "!ZEkiv.IComponent")
        .service("onEditorDataChanged", "!ZEkiv.IComponent");
    bundle.interface<grid::IStyleTable>(grid::IStyleTable::kInterfaceId);
    bundle.interface<grid::IStyle>(grid::IStyle::kInterfaceId);
    bundle.interface<grid::IDBFactory>(grid::IDBFactory::kInterfaceId);
    bundle.interface<grid::IViewModel>(grid::IViewModel::kInterfaceId);
    bundle.interface<grid::IEditorRenderHelper>(grid::IEditorRenderHelper::kInterfaceId);
    bundle.interface<grid::ILayoutItem>(grid::ILayoutItem::kInterfaceId,
                                        grid::IEditorRenderHelper::kInterfaceId);
    bundle.interface<grid::ILayout>(grid::ILayout::kInterfaceId, grid::ILayoutItem::kInterfaceId);
    bundle.interface<grid::IGrid>(grid::IGrid::kInterfaceId, grid::ILayoutItem::kInterfaceId);
    bundle.interface<grid::IAxis>(grid::IAxis::kInterfaceId);
    bundle.interface<grid::IRepeatAxis>(grid::IRepeatAxis::kInterfaceId);
    bundle.interface<grid::IRecordTemplate>(grid::IRecordTemplate::kInterfaceId);
    bundle.interface<grid::IRender>(grid::IRender::kInterfaceId);
    // The type rows of the interfaces the MVC cells serve.
    bundle.interface<grid::IEditor>(grid::IEditor::kInterfaceId);
    bundle.interface<grid::ITextEditor>(grid::ITextEditor::kInterfaceId,
                                        grid::IEditor::kInterfaceId);
    // Procedures are what the tests reach by name beside the interface, so renaming one breaks its
    // callers without a compile error.
    bundle.component<StyleTableDouble>(grid::kStyleTableClass)
        .implements<grid::IStyleTable>()
        .procedure<&StyleTableDouble::journal>("journal", "+B");
    bundle.component<StyleDouble>(kStyleDoubleClass).implements<grid::IStyle>();
    bundle.component<DBFactoryDouble>(grid::kDBFactoryClass)
        .implements<grid::IDBFactory>()
        .procedure<&DBFactoryDouble::journal>("journal", "+B");
    bundle.component<ViewModelDouble>(grid::kViewModelClass)
        .implements<grid::IViewModel>()
        .procedure<&ViewModelDouble::journal>("journal", "+B")
        .procedure<&ViewModelDouble::select>("select")
        .procedure<&ViewModelDouble::entityAttributes>("entityAttributes")
        .procedure<&ViewModelDouble::readRows>("readRows")
        .procedure<&ViewModelDouble::commitCell>("commitCell")
        .procedure<&ViewModelDouble::readTree>("readTree")
        .procedure<&ViewModelDouble::editCell>("editCell")
        .procedure<&ViewModelDouble::openEditor>("openEditor")
        .procedure<&ViewModelDouble::closeEditor>("closeEditor");
    bundle.interface<IGridViewDouble>(IGridViewDouble::kInterfaceId);
    bundle.component<GridViewDouble>(grid::kGridViewClass)
        .implements<IGridViewDouble>()
        .procedure<&GridViewDouble::journal>("journal", "+B")
        .procedure<&GridViewDouble::create>("create", "@ZEkiv.IComponent")
        .procedure<&GridViewDouble::update>("update", "");
    bundle.component<LayoutDouble>(grid::kVLayoutClass).implements<grid::ILayout>();
    bundle.component<LayoutGridDouble>("kiv.grid.Grid").implements<grid::IGrid>();
    bundle.component<AxisDouble>("kiv.grid.Axis").implements<grid::IAxis>();
    bundle.component<RepeatAxisDouble>("kiv.grid.RepeatAxis").implements<grid::IRepeatAxis>();
    bundle.component<RecordTemplateDouble>(kRecordTemplateClass)
        .implements<grid::IRecordTemplate>();
    bundle.component<RenderDouble>(grid::kTextRenderClass).implements<grid::IRender>();
    // Also made by `commitCell` and `editCell`, which need an EditorDouble to set the value;
    // `openEditor` instead goes through the factory and can get another editor class.
    bundle.component<EditorDouble>(kTextEditorClass).implements<grid::IEditor>();
}

}  // namespace

}  // namespace kiv::mvctest

// Stands outside the namespaces, so the function is named in full; the unnamed namespace does not
// hide it within the same source file.
KIV_BUNDLE(kiv::mvctest::declareBundle)
