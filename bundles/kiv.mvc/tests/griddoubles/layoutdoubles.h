#pragma once
// The view grid's layout, layout grid, axes and record template as the MVC views meet them:
// each writes what it is told to the journal of the view model that made it, and keeps what
// the view model double needs to read the rows back.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "griddoubles/answers.h"
#include "griddoubles/griddouble.h"
#include "kiv/component/component.h"

namespace kiv::mvctest {

// A component the family writes to: the journal of the view model and a name for the entry.
class JournalLink {
public:
    void link(Journal* journal, const std::string& prefix) {
        journal_ = journal;
        prefix_ = prefix;
    }

protected:
    void note(const std::string& entry) const {
        if (journal_ != nullptr) journal_->add(prefix_ + entry);
    }

private:
    Journal* journal_ = nullptr;
    std::string prefix_;
};

// What both axis doubles write: the header and the default size.
template <class Answers>
class AxisSizesDouble : public GridDouble<Answers>, public JournalLink {
public:
    using GridDouble<Answers>::GridDouble;
    RESULT setHeaderSize(int size) override {
        note("header " + std::to_string(size));
        return RESULT_OK;
    }
    RESULT setDefaultSize(int size) override {
        note("default " + std::to_string(size));
        return RESULT_OK;
    }
};

// The column axis, which also keeps the sizes of its items.
class AxisDouble : public AxisSizesDouble<AxisAnswers> {
public:
    using AxisSizesDouble::AxisSizesDouble;
    RESULT setSize(int item, int size) override;
    RESULT getSize(int item, int& size) override;

private:
    std::map<int, int> sizes_;
};

// The row axis: a repeat axis, as the view grid's layout grid has.
using RepeatAxisDouble = AxisSizesDouble<RepeatAxisAnswers>;

// A layout grid with a column axis and a row axis; its rows are the numbers 100 + index,
// and an object with the guid "g<i>" stands in row 101 + i (the heading row is 100).
class LayoutGridDouble : public GridDouble<GridAnswers>, public JournalLink {
public:
    using GridDouble::GridDouble;
    ~LayoutGridDouble() override;
    void build(const std::string& id, Journal* journal);
    const std::string& gridId() const { return id_; }

    RESULT id(std::string& id) override;
    RESULT setGridLinesVisible(bool horizontal, bool vertical) override;
    RESULT setSelectMode(int mode) override;
    RESULT setSupportHighlight(bool on) override;
    RESULT setAllowDragHoriSize(bool on) override;
    RESULT setAllowDragVertSize(bool on) override;
    RESULT setBackgroundColor(unsigned int color) override;
    RESULT setAlternateColors(unsigned int first, unsigned int second, bool perRow) override;
    IComponent* columnAxis() override { return horizontal_.component(); }
    IComponent* rowAxis() override { return vertical_.component(); }
    RESULT topRow(int index, RowHandle& row) override;
    RESULT resetRenders(RowHandle row, const std::string& field, bool notify,
                        bool recursive) override;
    RESULT rowOf(const data::RecordRef& object, RowHandle& row) override;
    RESULT scrollToRow(RowHandle row) override;
    RESULT clearRows() override;
    RESULT selectRow(RowHandle row, bool exclusive) override;

private:
    std::string id_;
    Component horizontal_;
    Component vertical_;
};

class LayoutDouble : public GridDouble<LayoutAnswers>, public JournalLink {
public:
    using GridDouble::GridDouble;
    ~LayoutDouble() override;
    void attach(Journal* journal) { journal_ = journal; }
    RESULT createGrid(const std::string& id, IComponent*& grid) override;
    // The grid made last, null before.
    LayoutGridDouble* lastGrid() const;

private:
    Journal* journal_ = nullptr;
    std::vector<std::unique_ptr<Component>> grids_;
};

// A template keeping its fields in the order they were first set.
class RecordTemplateDouble : public GridDouble<TemplateAnswers>, public JournalLink {
public:
    using GridDouble::GridDouble;
    struct Field {
        std::string name;
        std::string entity;
    };
    const std::vector<Field>& fields() const { return fields_; }

    RESULT setDefaultSize(int size) override;
    RESULT setField(const std::string& name, int column, int row, int columnSpan, int rowSpan,
                    const std::string& cellType, const std::string& style, int required) override;
    RESULT fieldCount(int& count) override;
    RESULT addSize(int size) override;
    RESULT reservedTemplateOperation(int value) override;
    RESULT clearFields() override;
    RESULT update() override;

private:
    std::vector<Field> fields_;
};

}  // namespace kiv::mvctest
