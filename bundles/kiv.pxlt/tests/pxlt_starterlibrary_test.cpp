// The starter library of the default library root: every symbol is what the graphics
// library's writer writes (read and written again, it stays the same), has the properties a
// screen binds and a thumbnail, and the library's index lists every symbol with it.
// KIV_WRITE_STARTER_LIBRARY=<lib folder> with --gtest_also_run_disabled_tests writes the
// library afresh from its drawings in starterlibrary_testkit.h.

// The graphics library's widget headers first: this bundle is built without Qt's keywords.
#include "kiv.pxlt/platform/qtwidgetheaders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>

#include <QPointF>
#include <QRectF>

#include <cstdlib>
#include <string>

#include "kiv.pxlt/library/libraryfolders.h"
#include "kiv.pxlt/library/thumbnails.h"
#include "kiv/data/record.h"
#include "kivtest/tempdir.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/entity/dbinsert.h"
#include "kx/file/pxlfile.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "pxlttesting.h"
#include "starterlibrary_testkit.h"

namespace {

const QString kShippedLibrary = QStringLiteral(KIV_SOURCE_DIR) +
                                QStringLiteral("/bundles/launcher/runtree/share/kivlib/pxlt/") +
                                QString::fromUtf8("图元库/lib");
const QString kStarterName = QString::fromUtf8("基础设备");

class StarterLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        pxlttest::qtApplication();
        kx::appendResourceAlias(L"pxltstarter", QString::fromStdString(dir.path()).toStdWString());
    }

    // The drawing at `source` (a file of the alias folder) loaded for editing and saved by the
    // writer to `target`.
    bool rewrite(const std::wstring& source, const std::wstring& target) {
        kx::Model model;
        kx::View view(model, nullptr);
        kx::Data design;
        return model.loadForEdit(L":pxltstarter/" + source, design, &view) &&
               model.save(target, &view);
    }
    std::wstring file(const std::string& name) const {
        return QString::fromStdString(dir.file(name)).toStdWString();
    }

    kivtest::TempDir dir;
};

std::string textOf(const std::wstring& path) {
    kx::Data tree;
    std::string text;
    EXPECT_TRUE(tree.load(path)) << QString::fromStdWString(path).toStdString();
    tree.writeToString(text);
    return text;
}

TEST_F(StarterLibrary, DISABLED_WriteTheStarterLibrary) {
    const char* target = std::getenv("KIV_WRITE_STARTER_LIBRARY");
    ASSERT_NE(target, nullptr);
    const QString folder = QString::fromUtf8(target) + QLatin1Char('/') + kStarterName;
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const pxlttest::StarterSymbol& symbol : pxlttest::kStarterSymbols) {
        kx::Data source;
        ASSERT_TRUE(source.readFromString(pxlttest::starterSource(symbol))) << symbol.name;
        const std::wstring name = QString::fromUtf8(symbol.name).toStdWString() + L".pxl";
        ASSERT_TRUE(kx::writePxlFile(file("") + name, source, kx::PXL_TEXT));
        ASSERT_TRUE(rewrite(name, (folder + QLatin1Char('/')).toStdWString() + name))
            << symbol.name;
    }
    kiv::data::Record index("lib");
    ASSERT_TRUE(index.writeToRecordFile((folder + QStringLiteral("/_lib.info")).toStdWString()));
    std::wstring errors;
    EXPECT_TRUE(kiv::pxlt::LibraryFolders(QString::fromUtf8(target).toStdWString())
                    .writeIndexes(L"", errors, kiv::pxlt::makeThumbnail));
}

TEST_F(StarterLibrary, EverySymbolIsWhatTheWriterWritesWithBoundPropertiesAndAThumbnail) {
    const QDir folder(kShippedLibrary + QLatin1Char('/') + kStarterName);
    ASSERT_TRUE(folder.exists());
    const QStringList files = folder.entryList({QStringLiteral("*.pxl")}, QDir::Files);
    EXPECT_EQ(files.size(), static_cast<int>(std::size(pxlttest::kStarterSymbols)));
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const std::wstring shipped = folder.filePath(name).toStdWString();
        ASSERT_TRUE(QFile::copy(folder.filePath(name), QString::fromStdString(dir.file("in.pxl"))));
        ASSERT_TRUE(rewrite(L"in.pxl", file("out.pxl")));
        EXPECT_EQ(textOf(file("out.pxl")), textOf(shipped));
        QFile::remove(QString::fromStdString(dir.file("in.pxl")));

        kx::Data tree;
        ASSERT_TRUE(tree.load(shipped));
        EXPECT_GT(tree.const_at("interface").const_at("properties").count(), 0);
        EXPECT_GT(tree.const_at("script").const_at("properties").count(), 0);
        EXPECT_GT(tree.const_at("content").count(), 0);
        std::string thumbnail;
        ASSERT_TRUE(kx::readThumbnail(shipped, thumbnail));
        EXPECT_FALSE(
            QImage::fromData(QByteArray(thumbnail.data(), int(thumbnail.size())), "PNG").isNull());
    }
}

// The tank's fill follows its level inside the shell, from empty to full, and shows nothing
// below it at level 0.
TEST_F(StarterLibrary, TheTanksFillStaysInsideItsShellAtEveryLevel) {
    const QString shipped =
        kShippedLibrary + QLatin1Char('/') + kStarterName + QString::fromUtf8("/储罐.pxl");
    ASSERT_TRUE(QFile::copy(shipped, QString::fromStdString(dir.file("tank.pxl"))));
    kx::Data host;
    ASSERT_TRUE(host.readFromString(
        "{ content{ insert{ block=\":pxltstarter/tank.pxl\"; base={ x=0; y=0; } id=\"tank\"; } "
        "} }"));
    ASSERT_TRUE(kx::writePxlFile(file("host.pxl"), host, kx::PXL_TEXT));
    kx::Model model;
    kx::View view(model, nullptr);
    kx::Data design;
    ASSERT_TRUE(model.loadForEdit(L":pxltstarter/host.pxl", design, &view));
    ASSERT_EQ(model.block().count(), 1);
    auto* tank = dynamic_cast<kx::DbInsert*>(model.block().at(0));
    ASSERT_NE(tank, nullptr);
    auto member = [&](const char* id) -> kx::DbObject* {
        kx::BlockRef& inner = tank->block();
        for (int i = 0; i < inner.count(); ++i) {
            if (inner.at(i)->id() == id) return inner.at(i);
        }
        return nullptr;
    };
    ASSERT_NE(member("shell"), nullptr);
    ASSERT_NE(member("fill"), nullptr);
    // What the fill covers of the shell's inside (y from 0 down to 80), or an empty box when it
    // is not shown.
    auto covered = [&]() {
        kx::DbObject* fill = member("fill");
        kx::Variable value;
        bool visible = false;
        if (fill->get("visible", value) == kx::RES_SUCCESS) value.get(visible);
        if (!visible) return QRectF();
        QPointF base;
        double height = 0;
        if (fill->get("base", value) == kx::RES_SUCCESS) value.get(base);
        if (fill->get("height", value) == kx::RES_SUCCESS) value.get(height);
        return QRectF(base.x(), base.y(), 56, height);
    };
    const struct {
        double level;
        double top;  // where the fill begins; 78 for none
    } cases[] = {{0, 78}, {0.5, 40}, {1, 2}, {-3, 78}, {7, 2}, {0.25, 59}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_EQ(tank->set("level", kx::Variable(c.level)), kx::RES_SUCCESS);
        const QRectF fill = covered();
        if (c.top >= 78) {
            EXPECT_TRUE(fill.isEmpty()) << fill.y() << " " << fill.height();
            continue;
        }
        EXPECT_DOUBLE_EQ(fill.top(), c.top);
        EXPECT_DOUBLE_EQ(fill.bottom(), 78);
    }
}

TEST_F(StarterLibrary, TheIndexListsEverySymbolWithItsThumbnail) {
    const QString folder = kShippedLibrary + QLatin1Char('/') + kStarterName;
    kiv::data::Record index;
    ASSERT_TRUE(index.loadFromRecordFile((folder + QStringLiteral("/_lib.info")).toStdWString()));
    ASSERT_EQ(index.count(), std::size(pxlttest::kStarterSymbols));
    for (unsigned i = 0; i < index.count(); ++i) {
        const kiv::data::Record& entry = index.const_at(i);
        std::wstring name;
        ASSERT_TRUE(entry.getValueByName("name", name));
        SCOPED_TRACE(QString::fromStdWString(name).toStdString());
        EXPECT_EQ(entry.keyword(), "pxl");
        EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + QString::fromStdWString(name)));
        QByteArray icon;
        EXPECT_TRUE(kiv::pxlt::makeThumbnail(
            folder + QLatin1Char('/') + QString::fromStdWString(name), icon));
        EXPECT_FALSE(QImage::fromData(icon, "PNG").isNull());
        EXPECT_TRUE(entry.getValueByName("icon").isValid());
    }
}

}  // namespace
