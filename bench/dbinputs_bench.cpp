// One keystroke into a data-bound line edit over a 10,000-record table data view (the field's
// validator, the edit request, the record node storing the value) against a QLineEdit with a
// QIntValidator writing into a QStandardItemModel row. Each iteration types a digit and erases
// it again: two keystrokes.
//
// Last measured (release build unless noted; shared, loaded machine, so rough):
// - one keystroke into a data-bound line edit over a 10,000-record view ("kiv.grid3.DBLineEdit"
//   (validator, edit request, record node); against `QLineEdit` with `QIntValidator` writing into a
//   `QStandardItemModel` row): 26 us against 15.5 us (1.7x; goal 2x and under 1 ms: met; one run,
//   load 10)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QIntValidator>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <string>
#include <vector>

#include "benchapplication.h"
#include "kiv.grid3/idblineedit.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/tasks/runlater.h"

namespace {

constexpr int kRecords = 10000;
const std::wstring kMeta = L"bench.InputRow";

using kivbench::application;

void prepare() {
    static const bool done = [] {
        application();
        kiv::data::Record record("meta");
        kiv::data::Record& field = record.push("field");
        field.setValueByName("name", std::wstring(L"no"));
        field.setValueByName("metameta", std::wstring(L"int32"));
        bool loaded = false;
        kiv::getMetaManager().createMetaDefine(kMeta, record, loaded);
        const std::string root = KIV_BUNDLE_ROOT;
        kiv::appendResourcePath(std::wstring(root.begin(), root.end()), L"bench bundles");
        return true;
    }();
    (void)done;
}

// Run-later work goes through the queue as the GUI's event loop would serve it.
void wakeNobody() {}

void BM_BoundLineEditKeystroke(benchmark::State& state) {
    prepare();
    kiv_runlater_set_callback(&wakeNobody);
    kiv::IComponent* tableComponent = kiv::createComponent("kiv.mvc3.DataTable", nullptr);
    auto* table = kiv::mvc3::IDataTable::cast(tableComponent);
    table->setName(L"rows");
    table->setMetaID(kMeta);
    table->setAutoEdit(true);
    std::vector<std::string> ids;
    table->resize(kRecords, ids);
    kiv::IComponent* view = kiv::createComponent("kiv.mvc3.TableDataView", nullptr);
    kiv::mvc3::ITableDataView::cast(view)->setDataTable(tableComponent);
    kiv::IComponent* dbView = nullptr;
    kiv::mvc3::IDataView::cast(view)->getDBView(dbView);
    kiv::mvc3::IDBView::cast(dbView)->selectObject(ids[kRecords / 2], L"");
    kiv::IComponent* edit = kiv::createComponent("kiv.grid3.DBLineEdit", nullptr);
    edit->installPlugToSlot("DataView", view);
    kiv::grid3::IDBLineEdit::cast(edit)->setFieldName(L"no");
    kiv_runlater_run();
    kiv_runlater_run();
    auto* line = reinterpret_cast<QLineEdit*>(static_cast<uintptr_t>(edit->owner()));
    line->setText(QString());
    QTest::keyClick(line, Qt::Key_5);
    int stored = -1;
    table->getInt32(ids[kRecords / 2], L"no", stored);
    if (stored != 5) state.SkipWithError("a typed digit was not stored");
    for (auto _ : state) {
        QTest::keyClick(line, Qt::Key_7);
        QTest::keyClick(line, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    edit->release();
    view->release();
    tableComponent->release();
    kiv_runlater_run();
}
BENCHMARK(BM_BoundLineEditKeystroke)->Unit(benchmark::kMicrosecond);

void BM_QLineEditIntoItemModel(benchmark::State& state) {
    application();
    QStandardItemModel model(kRecords, 1);
    for (int row = 0; row < kRecords; ++row) model.setItem(row, 0, new QStandardItem("0"));
    QLineEdit line;
    QIntValidator validator;
    line.setValidator(&validator);
    line.setText("0");
    const QModelIndex cell = model.index(kRecords / 2, 0);
    QObject::connect(&line, &QLineEdit::textEdited,
                     [&](const QString& text) { model.setData(cell, text.toInt()); });
    line.setCursorPosition(line.text().size());
    for (auto _ : state) {
        QTest::keyClick(&line, Qt::Key_7);
        QTest::keyClick(&line, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_QLineEditIntoItemModel)->Unit(benchmark::kMicrosecond);

}  // namespace
