// The previewers of images and plain text shown in the GUI bundle's preview widget, registered
// by extension: the document shown at its own size or as its text, the loaded report relayed by
// the preview widget, the previewer reused for the same extension, and documents that cannot be
// read reported as not loaded.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPlainTextEdit>
#include <optional>
#include <string>
#include <vector>

#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/signals.h"
#include "kiv.preview/previewers.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/callrecorder.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

using kiv::IComponent;
namespace preview = kiv::preview;

QApplication& application() {
    static int argc = 1;
    static char name[] = "kiv_preview_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class Previewers : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override {
        application();
        static const bool added = [] {
            const std::string run = KIV_BUNDLE_ROOT;
            kiv::appendResourcePath(std::wstring(run.begin(), run.end()), L"bundles");
            return true;
        }();
        (void)added;
    }
    void SetUp() override {
        BundleComponentTest::SetUp();
        widget_ = make("kiv.gui.PreviewWidget");
        ASSERT_NE(widget_, nullptr);
        ASSERT_TRUE(preview::registerPreviewers(widget_));
        const kiv::EventId loaded(kiv::gui::kPreviewLoadedSignal.id,
                                  kiv::gui::kPreviewLoadedSignal.key);
        ASSERT_TRUE(spy_.addSignalSlot("onLoaded", loaded));
        ASSERT_TRUE(kiv::connectSignal(widget_, loaded, &spy_, "onLoaded", false));
        host_.emplace();
    }
    void TearDown() override {
        host_.reset();
        kiv::disconnectSignal(
            widget_,
            kiv::EventId(kiv::gui::kPreviewLoadedSignal.id, kiv::gui::kPreviewLoadedSignal.key),
            &spy_, nullptr);
        BundleComponentTest::TearDown();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    kiv::gui::IPreviewWidget* widget() { return kiv::gui::IPreviewWidget::cast(widget_); }
    // Opens the document and runs the event loop until the previewer reported it (5 s at most:
    // a new previewer reads it on the next run-later turn).
    kiv::RESULT open(const std::string& path) {
        const std::size_t before = spy_.callsOf("onLoaded").size();
        const kiv::RESULT result = widget()->open(std::wstring(path.begin(), path.end()));
        host_->serveUntil([&] { return spy_.callsOf("onLoaded").size() > before; });
        return result;
    }
    // The Qt widget of the type the preview widget's layout holds last, or null.
    template <class W>
    W* shown() {
        auto* frame = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(widget_->owner()));
        if (frame == nullptr || frame->layout() == nullptr) return nullptr;
        QLayout* layout = frame->layout();
        for (int i = layout->count() - 1; i >= 0; --i) {
            if (auto* w = dynamic_cast<W*>(layout->itemAt(i)->widget())) return w;
        }
        return nullptr;
    }
    std::string write(const char* name, const QByteArray& bytes) {
        const std::string path = dir_.file(name);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    std::string writeImage(const char* name, const char* format, const QSize& size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const std::string path = dir_.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return path;
    }

    kivtest::TempDir dir_;
    kivtest::CallRecorder spy_;
    std::optional<kivtest::RunLaterHost> host_;
    IComponent* widget_ = nullptr;
};

TEST_F(Previewers, EveryExtensionIsRegisteredInLowerCase) {
    for (const preview::PreviewerExtension& entry : preview::kPreviewerExtensions) {
        const std::wstring extension = entry.extension;
        EXPECT_EQ(widget()->isRegistered(extension), kiv::RESULT_OK);
        for (wchar_t c : extension) EXPECT_FALSE(c >= L'A' && c <= L'Z');
    }
    EXPECT_NE(widget()->isRegistered(L".exe"), kiv::RESULT_OK);
}

// Pictures of each format are shown at their own size; the previewer made for the first one
// shows the next of the same extension, and the preview widget relays each report.
TEST_F(Previewers, PicturesAreShownAtTheirSize) {
    struct Case {
        const char* name;
        const char* format;
        QSize size;
    };
    const Case cases[] = {{"a.png", "PNG", {40, 30}},
                          {"b.png", "PNG", {12, 50}},
                          {"c.JPG", "JPG", {16, 16}},
                          {"d.bmp", "BMP", {7, 9}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeImage(c.name, c.format, c.size);
        spy_.clear();
        EXPECT_EQ(open(path), kiv::RESULT_OK);
        auto* label = shown<QLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->pixmap(Qt::ReturnByValue).size(), c.size);
        EXPECT_EQ(spy_.callsOf("onLoaded"), std::vector<std::string>{"onLoaded(" + path + ",1)"});
    }
}

TEST_F(Previewers, TextFilesAreShownReadOnlyAsTheirText) {
    const std::string path = write("notes.txt", QByteArray("第一行\nsecond line\n"));
    EXPECT_EQ(open(path), kiv::RESULT_OK);
    auto* text = shown<QPlainTextEdit>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("第一行\nsecond line\n"));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(spy_.callsOf("onLoaded"), std::vector<std::string>{"onLoaded(" + path + ",1)"});

    const std::string log = write("run.log", QByteArray("ok"));
    spy_.clear();
    EXPECT_EQ(open(log), kiv::RESULT_OK);
    ASSERT_NE(shown<QPlainTextEdit>(), nullptr);
    EXPECT_EQ(shown<QPlainTextEdit>()->toPlainText(), QStringLiteral("ok"));
}

// A document that cannot be read is reported as not loaded, and what was shown stays.
TEST_F(Previewers, UnreadableDocumentsAreReportedNotLoaded) {
    const std::string good = writeImage("good.png", "PNG", {5, 6});
    ASSERT_EQ(open(good), kiv::RESULT_OK);
    const std::string broken = write("broken.png", QByteArray("not a picture"));
    const std::string missing = dir_.file("missing.png");
    for (const std::string& path : {broken, missing}) {
        SCOPED_TRACE(path);
        spy_.clear();
        // The previewer of the extension is reused: its answer is the preview widget's.
        EXPECT_EQ(open(path), kiv::RESULT_NONE);
        EXPECT_EQ(spy_.callsOf("onLoaded"), std::vector<std::string>{"onLoaded(" + path + ",0)"});
        ASSERT_NE(shown<QLabel>(), nullptr);
        EXPECT_EQ(shown<QLabel>()->pixmap(Qt::ReturnByValue).size(), QSize(5, 6));
    }
    spy_.clear();
    EXPECT_EQ(open(dir_.file("missing.txt")), kiv::RESULT_OK);
    EXPECT_EQ(spy_.callsOf("onLoaded"),
              std::vector<std::string>{"onLoaded(" + dir_.file("missing.txt") + ",0)"});
}

}  // namespace
