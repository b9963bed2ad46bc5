// The shared core of the sheet grid end to end: a record in the local data source, a format
// file under a test alias, every render by name painting a cell, and an in-cell edit from the
// cache through the data source to the record.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>
#include <string>

#include "cachehost.h"
#include "grid3testing.h"
#include "kiv.grid3/cells/irender.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/editor/texteditors.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv.grid3/value/valuetexts.h"
#include "kiv.mvc3/ids.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::data::Record;

// Sets up a grid cache host over a local data source holding one row, then checks both directions
// through it: values going out to be painted or formatted, and a typed value coming back in. The
// fixture writes an image and a format file to a temporary folder, fills the row with one field
// per kind of value, and connects the owner component's exit-edit signal to a spy. Both tests
// address cells as row "0" through the host, and edits stay pending in the data source until they
// are committed.
class GridCoreEndToEndTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        // The alias has to exist before the formats are loaded, because that path and the image
        // path in the row both start with :g3core and resolve into the temporary folder.
        kiv::appendResourceAlias(L"g3core", kiv::toWString(folder.path()));
        host = std::make_unique<grid3test::CacheHost>();
        owner = make("kiv.grid3test.DBComponentSpy");
        spy = make("kiv.grid3test.DBComponentSpy");
        host->setOwnerComponent(owner);
        ASSERT_TRUE(kiv::connectSignal(
            owner, kiv::EventId(kiv::mvc3::signal::kViewRequestExitEdit, "#B #C #x"), spy,
            "onRequestExitEdit", false));

        QImage red(6, 6, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(QString::fromStdString(folder.file("cell.png")), "PNG"));
        Record formats("formats");
        // The pattern wraps a number in fixed text, so a cell value of 0 comes out as 第0号.
        formats.push("").setValueByName("no", std::wstring(L"第{1:%d}号"));
        ASSERT_TRUE(formats.writeToRecordFile(folder.wfile("formats.rec")));
        ASSERT_TRUE(host->fieldFormats.load(L":g3core/formats.rec"));

        std::string pen;
        std::string brush;
        // Pen and brush are stored as text made by the grid's own formatters, which keeps the row
        // in step with the notation their renders read.
        ASSERT_TRUE(G3::formatPenText(QPen(QBrush(Qt::blue), 2), pen));
        ASSERT_TRUE(G3::formatBrushText(QBrush(Qt::green), brush));
        Record& row = record.push("row");
        row.setValueByName("no", 1);
        row.setValueByName("name", std::wstring(L"是"));
        row.setValueByName("price", 3.14159);
        row.setValueByName("color", std::string("255,0,0"));
        row.setValueByName("font", QFont("DejaVu Sans", 9).toString().toStdString());
        row.setValueByName("pen", pen);
        row.setValueByName("brush", brush);
        row.setValueByName("img", std::wstring(L":g3core/cell.png"));
        ASSERT_TRUE(source().setData(record, false));
        style.font.setPointSizeF(9);
    }
    // The host goes first, then pending deferred deletions are delivered by hand, since no event
    // loop runs here to do it before the base class tears down.
    void TearDown() override {
        host.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Grid3Test::TearDown();
    }

    G3::RecordDataSource& source() {
        // Casting to a reference makes a local source of another type throw std::bad_cast instead
        // of yielding a null pointer.
        return dynamic_cast<G3::RecordDataSource&>(host->localSource());
    }
    kiv::BField cell(const std::wstring& field) { return host->cell("0", field); }

    kivtest::TempDir folder;
    std::unique_ptr<grid3test::CacheHost> host;
    kiv::IComponent* owner = nullptr;
    kiv::IComponent* spy = nullptr;
    Record record{"rows"};
    GCellStyle style;
};

TEST_F(GridCoreEndToEndTest, EveryRenderPaintsItsCell) {
    Record groupImages("render");
    groupImages.push("i").setValueByName("image", std::wstring(L":g3core/cell.png"));
    const struct {
        const wchar_t* render;
        const wchar_t* field;
    } cells[] = {{L"text", L"no"},     {L"richtext", L"name"}, {L"richtextline", L"name"},
                 {L"float", L"price"}, {L"hinttext", L"name"}, {L"designpart", L"no"},
                 {L"image", L"img"},   {L"imagegroup", L"no"}, {L"checkbox", L"name"},
                 {L"color", L"color"}, {L"font", L"font"},     {L"pen", L"pen"},
                 {L"brush", L"brush"}};
    // The table must match the registered renders in number, so a newly registered render fails
    // here until it gets a line of its own.
    ASSERT_EQ(std::size(cells), host->renderFactories().names().size());
    // This replaces the 1 from SetUp with 0, which is also why the formatted text at the end shows
    // 0.
    Record zero;
    zero.setValueByName("", 0);
    ASSERT_EQ(source().setFieldValue("0", L"no", zero), kiv::RESULT_OK);  // the group's index
    for (const auto& c : cells) {
        const std::wstring name = c.render;
        G3::IRender* render =
            host->cache()->getRender(name, GCache::partKey(name, host->cache()->newPartSerial()),
                                     name == L"imagegroup" ? groupImages : Record::nil());
        ASSERT_NE(render, nullptr) << QString::fromStdWString(name).toStdString();
        QImage image(120, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        // The copy shares pixels with the image until painting detaches it, so it stays white for
        // the comparison.
        QImage blank = image;
        {
            // The inner scope ends the painter before the image is compared.
            QPainter painter(&image);
            kiv::BField value = cell(c.field);
            render->drawField(host.get(), &painter, QSizeF(120, 24), &style, value, nullptr);
        }
        EXPECT_NE(image, blank) << QString::fromStdWString(name).toStdString();
    }
    std::wstring text;
    kiv::BField number = cell(L"no");
    host->tableKey = "rows";  // a table without an entry of its own: the default one
    ASSERT_TRUE(host->fieldText(number, text));
    EXPECT_EQ(text, L"第0号");
}

TEST_F(GridCoreEndToEndTest, AnInCellEditEndsInTheRecord) {
    auto* edit = dynamic_cast<GTextEditor*>(
        host->cache()->beginEdit(2, L"lineeditor", L"no", "0", cell(L"no"), nullptr));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(host->cache()->currentEditor(), edit);
    // With everything selected, the typed digits replace the old value rather than joining it.
    edit->selectAll();
    QTest::keyClicks(edit, "42");
    // Typing alone must not ask to leave the edit; the Return key below does, exactly once.
    EXPECT_TRUE(grid3test::callsOf(spy, "requestExitEdit").empty());
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(host->calls.back(), "enter 1");
    EXPECT_EQ(host->cache()->currentEditor(), nullptr);
    EXPECT_EQ(grid3test::callsOf(spy, "requestExitEdit").size(), 1u);
    // The cell already reads 42 from the pending edit while the record keeps 1 until commitData.
    EXPECT_EQ(cell(L"no").toInt64(), 42);
    EXPECT_EQ(source().record().at(0u).getValueByName("no").toInt32(), 1);  // not yet
    ASSERT_TRUE(source().commitData());
    const kiv::data::Variant& written = source().record().at(0u).getValueByName("no");
    // The edit began as typed text, yet the commit must keep the field's 32-bit integer type.
    EXPECT_EQ(written.type(), kiv::type::TYPE_INT32);
    EXPECT_EQ(written.toInt32(), 42);
}

}  // namespace
