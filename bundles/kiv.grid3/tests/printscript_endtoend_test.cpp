// A report printed by a script, end to end: a module file whose Lua listener of a print
// component's begin-page signal lays each page out on the module's own print component and
// hands its sheet record back; three pages reach a PDF file through the dialog seam.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <string>

#include "grid3testing.h"
#include "kiv.grid3/iprint.h"
#include "kiv.grid3/platform/printdialog.h"
#include "kiv.grid3/view/printimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/tempdir.h"
#include "sheetpagelistener.h"

namespace {

// The listener pages 0 to 2 with one cell "第<n>页" each, then the stop flag.
const char* const kReportModule = R"(v0001t
report{
  bool valid=true;
  string guid="test.grid3.report";
  moduledefine{ signalslots{ begin{ string name="onBeginPage"; string key="!l )7 )x";
      string signaltype="kiv.grid3.feature.signal.print.beginpage"; } } }
  extend{ script{ string type="lua"; ss{ onBeginPage{
      string type="kiv.grid3.feature.signal.print.beginpage"; string key="!l )7 )x"; } } } }
  content{
    components{
      printer{ string component="kiv.grid3.Print"; }
      maker{ string component="kiv.grid3.Print"; }
    }
    assembles{ }
  }
}
function onBeginPage(m, index, stop, page)
  if index >= 3 then return 3, true, page end
  local maker = m.member.maker
  maker.clear()
  local r, cell = maker.createCell(1, 1, 2, 1, 0)
  maker.addTextPart(cell, "第" .. (index + 1) .. "页", 3, 0)
  local w, sheet = maker.writeSheet(page)
  return 3, false, sheet
end
)";

class PrintScriptEndToEndTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        kiv::appendResourceAlias(L"g3lua", kiv::toWString(folder.path()));
        QFile file(QDir(QString::fromStdString(folder.path())).filePath("report.jm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kReportModule);
    }
    void TearDown() override {
        G3::PrintDialog::answerWith(nullptr);
        Grid3Test::TearDown();
    }

    kivtest::TempDir folder;
};

TEST_F(PrintScriptEndToEndTest, ALuaListenerPrintsAThreePageReport) {
    kiv::IComponent* module = make(":g3lua/report.jm");
    ASSERT_NE(module, nullptr);
    kiv::IComponent* printer = make("kiv.grid3.Print");
    ASSERT_NE(printer, nullptr);
    ASSERT_TRUE(kiv::connectSignal(
        printer, kiv::EventId("kiv.grid3.feature.signal.print.beginpage", "!l )7 )x"), module,
        "onBeginPage", false));
    const std::string pdf = folder.path() + "/report.pdf";
    G3::PrintDialog::answerWith([&](QPrinter& given, QWidget*) {
        given.setOutputFormat(QPrinter::PdfFormat);
        given.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    EXPECT_EQ(kiv::grid3::IPrint::cast(printer)->print(), kiv::RESULT_OK);
    EXPECT_EQ(grid3test::pdfPages(pdf), 3);
    // The print component's sheet holds the last page the script laid out.
    auto* impl = dynamic_cast<kiv::grid3::PrintImpl*>(printer);
    ASSERT_NE(impl, nullptr);
    const GSheet& sheet = *impl->sheet();
    ASSERT_EQ(sheet.cells().size(), 1u);
    EXPECT_EQ(sheet.cells().begin()->second->bind.part(0)->data, L"第3页");
}

}  // namespace
