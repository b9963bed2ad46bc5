/*
 * Takes a bare GGrid from bound records to painted pixels and to export text, without the grid
 * component around it. The fixture fills the double's tree, loads a format file, sets the layout
 * definition and lays the grid out, in that order. One test checks which lines the layout makes of
 * the tree, then looks for dark pixels where marks and digits belong. The other compares an export
 * with a stored text, then carries two changed sizes through a file into a second grid. gtest
 * builds a new fixture for each test, so those sizes can't reach the paint test.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <string>

#include "grid3testing.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv/base/textutils.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/btreeview.h"
#include "kivtest/tempdir.h"

// A grid over a three-level tree of 1,010 records in the DB view double, laid out from a
// definition with a format file: bound, resized, painted offscreen, exported, and its size
// settings written to a file and read back.

namespace {

using kiv::data::Record;

// The export of two selected records (run with KIV_PRINT_GOLDEN set to print it).
constexpr const char* kGolden = R"(export{
	wstring orientation="垂直"

	axis{
		float default_minsize=1.000000
		float default_size=40.000000
		int32 locked=0

		prefer_sizes{}
		current_sizes{
			{ int32 index=0; float size=12.000000;}
		}
	}
	repeat_axis{ float defaultrepeatsize=9.000000; float defaultsize=40.000000; string sizes="0:12.0"; bool vert=true;}
	template{
		header{
			grid3test.item{
				binds{
					name{
						int32 height=1
						int32 width=1
						int32 x=1
						int32 y=0

						parts{
							name{ bool editable=true; wstring field="name"; wstring render="text"; int32 size_policy=3; int32 type=3; wstring value="name";}
						}
					}
					no{
						int32 height=1
						int32 width=1
						int32 x=0
						int32 y=0

						parts{
							no{ bool editable=true; wstring field="no"; wstring render="text"; int32 size_policy=3; int32 type=3; wstring value="no";}
						}
					}
				}
			}
		}
		repeat{
			grid3test.item{
				binds{
					name{
						int32 height=1
						int32 width=1
						int32 x=1
						int32 y=0

						parts{
							name{ bool editable=true; wstring field="name"; wstring render="text"; int32 size_policy=3; int32 type=1;}
						}
					}
					no{
						int32 height=1
						int32 width=1
						int32 x=0
						int32 y=0

						parts{
							no{ bool editable=true; wstring field="no"; wstring render="text"; int32 size_policy=3; int32 type=1;}
						}
					}
				}
			}
		}
	}
	data{
		header{
			{
				int32 position=1
				string tid="grid3test.item"

				name{
					parts{
						name{ wstring field="name"; wstring value="名称";}
					}
				}
				no{
					parts{
						no{ wstring field="no"; wstring value="no";}
					}
				}
			}
		}
		repeat{
			t0{
				int32 position=2
				string tid="grid3test.item"

				name{
					parts{
						name{ wstring field="name"; wstring value="top";}
					}
				}
				no{
					parts{
						no{ wstring field="no"; int64 value=1;}
					}
				}
			}
			t0.0.1{
				int32 position=3
				string tid="grid3test.item"

				name{
					parts{
						name{ wstring field="name";}
					}
				}
				no{
					parts{
						no{ wstring field="no"; int64 value=4;}
					}
				}
			}
		}
	}
}
)";

class GridEndToEndTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        // The alias has to exist before the format file is loaded below, since
        // ":g3e2e/formats.rec" is found through it in the temporary folder.
        kiv::appendResourceAlias(L"g3e2e", kiv::toWString(folder.path()));
        dbView = bindToItems(grid);
        kiv::BTree root;
        kiv::mvc3::IDBView::cast(dbView)->getTree(root);
        root.setAttrMetaDefine(grid3test::itemMeta());
        // Numbers run parent first, then children: t0 is 1, t0.0 is 2, t0.0.0 is 3 and t0.0.1 is
        // 4, the value the export test expects. A top takes 1 + 10 * (1 + 9) = 101 numbers, so t1
        // is 102 and the last n is 1010.
        int n = 0;
        for (int i = 0; i < 10; ++i) {
            kiv::BTree& top = root.addFreeNode(grid3test::itemMeta(), "t" + std::to_string(i));
            top.setValue(L"no", ++n);
            top.setValue(L"name", std::wstring(L"top"));
            for (int j = 0; j < 10; ++j) {
                const std::string id = "t" + std::to_string(i) + "." + std::to_string(j);
                kiv::BTree& child = top.addFreeNode(grid3test::itemMeta(), id);
                child.setValue(L"no", ++n);
                for (int k = 0; k < 9; ++k) {
                    kiv::BTree& leaf =
                        child.addFreeNode(grid3test::itemMeta(), id + "." + std::to_string(k));
                    leaf.setValue(L"no", ++n);
                }
                // Only t0 and t0.0 stay expanded. The line counts in the first test rest on this:
                // 10 tops, 10 children and 9 leaves show, and the other records get no line.
                if (i != 0 || j != 0) child.unexpand();
            }
            if (i != 0) top.unexpand();
        }
        total = n;
        // The nodes were added straight to the tree, so the view is updated once after the last of
        // them, and the grid takes up the result after that.
        root.treeview()->update(true);
        grid.updateTree();

        Record formats("formats");
        // Formats are keyed by meta id, then by field name. The export is not affected: the golden
        // text holds the plain number 1 for "no", without the sign.
        formats.push(kiv::toString(grid3test::itemMeta()))
            .setValueByName("no", std::wstring(L"№{1:%d}"));
        ASSERT_TRUE(formats.writeToRecordFile(folder.wfile("formats.rec")));
        ASSERT_TRUE(grid.fieldFormats.load(L":g3e2e/formats.rec"));

        Record def("define");
        Record& header = def.push("header").push(kiv::toString(grid3test::itemMeta()));
        // A "*" cell gives the column's title and a "#" cell the record's value, as the golden
        // text shows: "名称" in the header, "top" in the row of t0.
        grid3test::addLayoutCell(header, 0, L"*no");
        grid3test::addLayoutCell(header, 1, L"*name");
        Record& area = def.push("repeat").push(kiv::toString(grid3test::itemMeta()));
        grid3test::addLayoutCell(area, 0, L"#no");
        grid3test::addLayoutCell(area, 1, L"#name");
        ASSERT_TRUE(grid.layout.lines.setDefine(def, grid.layout));
        grid.relayout(true);
        grid.resize(QSize(800, 600));
    }

    // Declared before the grid, so it is destroyed after it.
    kivtest::TempDir folder;
    GGrid grid{nullptr};
    kiv::IComponent* dbView = nullptr;
    int total = 0;
};

TEST_F(GridEndToEndTest, BindsLaysOutAndPaintsATreeOfRecords) {
    GRepeatLayout& lines = grid.layout.lines;
    // The header, the two items, ten tops, t0's ten children and t0.0's nine leaves.
    EXPECT_EQ(total, 1010);
    // Top-level lines leave out expanded descendants: 13 here against 32 in the scrolling part,
    // which adds the ten children of t0 and the nine leaves of t0.0.
    EXPECT_EQ(lines.topLevelLineCount(), 1 + 2 + 10);
    EXPECT_EQ(lines.scrolling.lines.size(), std::size_t(1 + 2 + 10 + 10 + 9));
    const GLine* leaf = lines.scrolling.lineForKey("t0.0.3");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->object->tree().indent(), 3);

    QImage image(800, 600, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the searches below count dark ones, so the background
    // must be set first.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&image);
        grid.paint(painter, image.rect());
    }
    const float s = grid.unitScale();
    EXPECT_EQ(QColor(image.pixel(3, 3)), QColor(240, 240, 240));  // the rulers' corner
    // The top record "t0" (line 4: ruler, header, two items before it) is indented one step
    // and shows its expansion mark 5 mm left of its text.
    const float top = 9 + 9 * 3;
    // In millimetres the mark lies between 12 + 8 - 5 = 15 and 19, in the row from 36 to 45. The
    // two pixels cut off above and below keep the row's border lines out of the count.
    int mark = 0;
    for (int x = int((12 + 8 - 5) * s); x < int((12 + 8 - 1) * s); ++x) {
        for (int y = int(top * s) + 2; y < int((top + 9) * s) - 2; ++y) {
            if (qGray(image.pixel(x, y)) < 128) ++mark;
        }
    }
    EXPECT_GT(mark, 0);
    // The strip from 13 to 14.5 mm, between the ruler's edge and the mark, must stay blank. Dark
    // pixels here would mean that the mark or the text ignored the indent.
    int unindented = 0;
    for (int x = int((12 + 1) * s); x < int((12 + 8 - 5.5) * s); ++x) {
        for (int y = int(top * s) + 2; y < int((top + 9) * s) - 2; ++y) {
            if (qGray(image.pixel(x, y)) < 128) ++unindented;
        }
    }
    EXPECT_EQ(unindented, 0);
    // Rulers: the line number column holds dark digits on its rows.
    int digits = 0;
    // With rows 9 mm high, 18 to 27 mm is the third one, after the ruler and the header: the first
    // item's row.
    for (int x = 0; x < int(12 * s); ++x) {
        for (int y = int(18 * s); y < int(27 * s); ++y) {
            if (qGray(image.pixel(x, y)) < 128) ++digits;
        }
    }
    EXPECT_GT(digits, 0);
}

TEST_F(GridEndToEndTest, ExportsTheSelectedRecordsAndKeepsItsSizes) {
    Record options("options");
    options.setValueByName("exportall", false);
    Record& selection = options.push("selection");
    selection.push("t0");
    selection.push("t0.0.1");
    Record out("export");
    ASSERT_TRUE(grid.layout.exportLayout(options, out));
    const Record& repeat = out.at("data").at("repeat");
    // The export is flat: the leaf t0.0.1 stands beside t0, and its unselected parent t0.0 does
    // not appear.
    ASSERT_EQ(repeat.count(), 2u);
    EXPECT_EQ(repeat.at(0u).keyword(), "t0");
    EXPECT_EQ(repeat.at(1u).keyword(), "t0.0.1");
    EXPECT_EQ(repeat.at(1u).at("no").at("parts").at("no").getValueByName("value").toInt64(), 4);
    // The styles carry the platform's default font: compared apart from the golden text.
    for (const char* kind : {"header", "repeat"}) {
        Record& templates = out.at("template").at(kind);
        for (unsigned t = 0; t < templates.count(); ++t) {
            Record& binds = templates.at(t).at("binds");
            for (unsigned b = 0; b < binds.count(); ++b) {
                EXPECT_TRUE(binds.at(b).at("style").isValid());
                binds.at(b).remove(binds.at(b).at("style"));
            }
        }
    }
    std::string text;
    ASSERT_TRUE(out.writeToString(text));
    if (std::getenv("KIV_PRINT_GOLDEN") != nullptr) std::printf("%s\n", text.c_str());
    EXPECT_EQ(text, kGolden);

    // Sizes change only after the golden comparison, because the exported axis lists current sizes
    // and would carry the 55.5.
    grid.layout.crossAxis.setSize(2, 55.5f);
    grid.layout.lines.lineSizes[3] = 14;
    Record sizes("sizes");
    grid.layout.lines.writeSizes(sizes, grid.layout.crossAxis);
    ASSERT_TRUE(sizes.writeToRecordFile(folder.wfile("sizes.rec")));
    Record read;
    ASSERT_TRUE(read.loadFromRecordFile(folder.wfile("sizes.rec")));
    // This grid has no data and no layout of its own, so the 55.5 and the 14 can only come from
    // the file.
    GGrid other(nullptr);
    other.layout.lines.readSizes(read, true, other.layout.crossAxis);
    EXPECT_EQ(other.layout.crossAxis.currentSizes, grid.layout.crossAxis.currentSizes);
    EXPECT_EQ(other.layout.lines.lineSizes, grid.layout.lines.lineSizes);
}

}  // namespace
