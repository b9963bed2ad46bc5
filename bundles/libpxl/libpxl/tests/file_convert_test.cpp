/*
 * Runs kx::convertPxlFiles on folder trees built in a temporary directory and checks its return
 * value, its messages and the files left on disk. Helpers take names relative to the temporary
 * root, convert() starts the run, and the gathered messages are compared with an expected list in
 * exact order. The message log hooks itself into the global kx::appInfo().eventHandler for the
 * fixture's lifetime, so its lines must be cleared between conversions within one test. A success
 * line names the target path when a drawing was rewritten and the source path when the file was
 * copied.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "kx/base/appinfo.h"
#include "kx/base/runmode.h"
#include "kx/base/systemevent.h"
#include "kx/data/data.h"
#include "kx/file/pxlconvert.h"
#include "kx/file/pxlfile.h"

using kx::Data;

namespace {

// Collects the conversion's messages as "event url" lines in place of the host's handler.
class MessageLog : public kx::SystemEventHandler {
public:
    // The initializer saves the current handler before the body replaces it; the destructor
    // depends on that order to put the old one back.
    MessageLog() : previous_(kx::appInfo().eventHandler) { kx::appInfo().eventHandler = this; }
    ~MessageLog() { kx::appInfo().eventHandler = previous_; }
    // Not copyable, because a copy's destructor would also reset the global handler, possibly
    // while the first log is still in use.
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    bool onLog(const std::wstring&, const std::wstring&, int, bool) override { return true; }
    // An event without a url, such as "end", becomes just its keyword; one with a url becomes
    // "success /root/src/c.png". The source name is checked on every event.
    bool onEvent(const std::string& source, const Data& event) override {
        EXPECT_EQ(source, "convert_pxl");
        std::string line = event.keyword();
        std::string url;
        if (event.getValue("url", url)) line += " " + url;
        lines.push_back(line);
        return true;
    }

    std::vector<std::string> lines;

private:
    // Not owned, only held for the destructor to reinstall.
    kx::SystemEventHandler* previous_;
};

class PxlConvert : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running on an unusable folder.
        ASSERT_TRUE(dir_.isValid());
        // The temporary folder itself may sit behind a link; messages carry resolved paths.
        root_ = QFileInfo(dir_.path()).canonicalFilePath().toStdString();
        // Needs root_ to be set already. It gives every test an existing source folder, even
        // before the first file is put there.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root_ + "/src")));
    }

    // Joins text without normalizing it, so "..", doubled folders and trailing slashes reach the
    // converter exactly as a test wrote them.
    std::string path(const std::string& name) const { return root_ + "/" + name; }

    // Creates missing parent folders and replaces an existing file. ASSERT_* only leaves this
    // helper: the test is marked failed but goes on.
    void put(const std::string& name, const std::string& content) const {
        ASSERT_TRUE(QFileInfo(QString::fromStdString(path(name))).dir().mkpath("."));
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        ASSERT_EQ(file.write(content.data(), static_cast<qint64>(content.size())),
                  static_cast<qint64>(content.size()));
    }

    // The speed value serves as a marker: formatOf() reads it back to prove that the tree's data,
    // not just the file's form, survived the conversion.
    void putDrawing(const std::string& name, kx::PxlFormat format, int speed) const {
        Data tree;
        tree.setValue("speed", speed);
        tree.push("content").push("line").setValue("id", 1);
        ASSERT_TRUE(QFileInfo(QString::fromStdString(path(name))).dir().mkpath("."));
        ASSERT_TRUE(
            kx::writePxlFile(QString::fromStdString(path(name)).toStdWString(), tree, format));
    }

    void mkdir(const std::string& name) const {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path(name))));
    }

    // The target is used as given while the name is relative to the root, so tests pass path(...)
    // for the target. It need not exist, which is how a dangling link is made.
    void link(const std::string& target, const std::string& name) const {
        ASSERT_TRUE(
            QFile::link(QString::fromStdString(target), QString::fromStdString(path(name))));
    }

    // The marker text keeps a file that can't be opened distinct from an empty one, which yields
    // "".
    std::string contents(const std::string& name) const {
        QFile in(QString::fromStdString(path(name)));
        if (!in.open(QIODevice::ReadOnly)) return "<missing>";
        return in.readAll().toStdString();
    }

    // Follows links, so a link whose target is gone counts as not existing.
    bool exists(const std::string& name) const {
        return QFileInfo(QString::fromStdString(path(name))).exists();
    }

    // Returns the form the reader recognized, PXL_NONE if it took none. The speed is -1 when the
    // tree has no such value.
    kx::PxlFormat formatOf(const std::string& name, int* speed = nullptr) const {
        Data tree;
        const kx::PxlFormat form =
            kx::readPxlFile(QString::fromStdString(path(name)).toStdWString(), tree);
        if (speed) *speed = static_cast<int>(tree.getInt("speed", -1));
        return form;
    }

    bool convert(const std::string& source, const std::string& target, int format) {
        Data params;
        params.setValue("source", source).setValue("target", target).setValue("format", format);
        return kx::convertPxlFiles(params);
    }

    // Declared before log_, so it is destroyed after it: the global handler is restored first,
    // then the folder is removed.
    QTemporaryDir dir_;
    std::string root_;
    MessageLog log_;
};

}  // namespace

TEST_F(PxlConvert, RewritesOtherFormCopiesTheRestAndReproducesFolders) {
    putDrawing("src/a.pxl", kx::PXL_TEXT, 1);
    putDrawing("src/B.pxl", kx::PXL_BINARY, 2);
    putDrawing("src/screen.ksui", kx::PXL_TEXT, 3);
    put("src/c.png", "picture");
    putDrawing("src/D.PXL", kx::PXL_TEXT, 4);
    put("src/e.pxl", "");  // nothing a reader accepts
    mkdir("src/empty");
    mkdir("src/sub");
    putDrawing("src/sub/f.pxl", kx::PXL_TEXT, 5);
    // Guards the premise of the read_error line below: the reader itself must reject an empty
    // file.
    ASSERT_EQ(formatOf("src/e.pxl"), kx::PXL_NONE);

    ASSERT_TRUE(convert(path("src"), path("out/deep"), kx::PXL_BINARY));

    const std::string s = path("src/"), t = path("out/deep/");
    // The order ignores case: a, B, c, D. B.pxl is already binary and D.PXL misses the drawing
    // suffix by case, so both are copied and reported by source path. The empty folder gives no
    // line, and the read error neither stops the run nor makes it return false.
    EXPECT_EQ(log_.lines, (std::vector<std::string>{
                              "success " + t + "a.pxl",
                              "success " + s + "B.pxl",
                              "success " + s + "c.png",
                              "success " + s + "D.PXL",
                              "read_error " + s + "e.pxl",
                              "success " + t + "screen.ksui",
                              "success " + t + "sub/f.pxl",
                              "end",
                          }));
    int speed = 0;
    EXPECT_EQ(formatOf("out/deep/a.pxl", &speed), kx::PXL_BINARY);
    EXPECT_EQ(speed, 1);
    EXPECT_EQ(contents("out/deep/B.pxl"), contents("src/B.pxl"));
    EXPECT_EQ(formatOf("out/deep/screen.ksui", &speed), kx::PXL_BINARY);
    EXPECT_EQ(speed, 3);
    EXPECT_EQ(contents("out/deep/c.png"), "picture");
    EXPECT_EQ(contents("out/deep/D.PXL"), contents("src/D.PXL"));  // not a drawing by suffix
    // A drawing that can't be read leaves nothing in the target, not even a plain copy.
    EXPECT_FALSE(exists("out/deep/e.pxl"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path("out/deep/empty"))).isDir());
    EXPECT_EQ(formatOf("out/deep/sub/f.pxl", &speed), kx::PXL_BINARY);
    EXPECT_EQ(speed, 5);
    EXPECT_EQ(formatOf("src/a.pxl"), kx::PXL_TEXT);  // the source stays as it was
}

TEST_F(PxlConvert, BinaryToTextAndOverwritesExistingTargetFiles) {
    putDrawing("src/a.pxl", kx::PXL_BINARY, 7);
    mkdir("out");
    put("out/a.pxl", "old");
    ASSERT_TRUE(convert(path("src"), path("out"), kx::PXL_TEXT));
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"success " + path("out/a.pxl"), "end"}));
    int speed = 0;
    EXPECT_EQ(formatOf("out/a.pxl", &speed), kx::PXL_TEXT);
    EXPECT_EQ(speed, 7);
}

TEST_F(PxlConvert, MissingParameterTouchesNothing) {
    putDrawing("src/a.pxl", kx::PXL_TEXT, 1);
    for (const char* missing : {"source", "target", "format"}) {
        // The log keeps growing across rounds, so each one starts empty to compare against a
        // single line.
        log_.lines.clear();
        Data params;
        params.setValue("source", path("src")).setValue("target", path("out"));
        params.setValue("format", 2);
        // All three keys are set first, so each round differs from a full set by exactly one key.
        params.removeProperty(missing);
        EXPECT_FALSE(kx::convertPxlFiles(params)) << missing;
        EXPECT_EQ(log_.lines, std::vector<std::string>{"param_error"}) << missing;
        EXPECT_FALSE(exists("out")) << missing;
    }
}

// The source is checked before the target folder is created, and a run that never starts walking
// sends no "end".
TEST_F(PxlConvert, MissingSourceIsReportedWithoutEnd) {
    EXPECT_FALSE(convert(path("nowhere"), path("out"), kx::PXL_BINARY));
    EXPECT_EQ(log_.lines, std::vector<std::string>{"open_folder_error " + path("nowhere")});
    EXPECT_FALSE(exists("out"));
}

TEST_F(PxlConvert, RunsWithoutHandler) {
    putDrawing("src/a.pxl", kx::PXL_TEXT, 1);
    // At this point the installed handler is log_ itself. It is put back before the expectations,
    // so that its destructor finds the global as it left it.
    kx::SystemEventHandler* saved = kx::appInfo().eventHandler;
    kx::appInfo().eventHandler = nullptr;
    const bool done = convert(path("src"), path("out"), kx::PXL_BINARY);
    kx::appInfo().eventHandler = saved;
    EXPECT_TRUE(done);
    EXPECT_EQ(formatOf("out/a.pxl"), kx::PXL_BINARY);
}

TEST_F(PxlConvert, TargetInsideOrEqualToSourceIsRefused) {
    putDrawing("src/a.pxl", kx::PXL_TEXT, 1);
    mkdir("src/sub");
    link(path("src"), "alias");
    // The refusal has to work on resolved paths: "src/sub/.." is src again, "out/../src/x" is
    // src/x although out doesn't exist, and "alias/out" is src/out through the link.
    const std::string cases[] = {path("src"),        path("src/out"),      path("src/sub/out"),
                                 path("src/sub/.."), path("out/../src/x"), path("alias/out"),
                                 path("src/")};
    for (const std::string& target : cases) {
        log_.lines.clear();
        EXPECT_FALSE(convert(path("src"), target, kx::PXL_BINARY)) << target;
        EXPECT_EQ(log_.lines, std::vector<std::string>{"param_error"}) << target;
    }
    EXPECT_FALSE(exists("src/out"));
    EXPECT_FALSE(exists("src/x"));
    EXPECT_FALSE(exists("out"));
    EXPECT_EQ(formatOf("src/a.pxl"), kx::PXL_TEXT);

    // A target reached through ".." that leaves the source is fine.
    log_.lines.clear();
    // Resolves step by step from src/sub to src, to the root, then to out. Comparing the text
    // alone would refuse it, since it begins with the source path.
    EXPECT_TRUE(convert(path("src"), path("src/sub/../../out"), kx::PXL_BINARY));
    EXPECT_EQ(formatOf("out/a.pxl"), kx::PXL_BINARY);
}

TEST_F(PxlConvert, SourceInsideTargetIsNeverWrittenOver) {
    // out/src is the source; converting out/src/src into it would overwrite the source files.
    put("out/src/a.png", "source file");
    put("out/src/src/a.png", "nested file");
    put("out/src/b.png", "b");
    ASSERT_TRUE(convert(path("out/src"), path("out"), kx::PXL_BINARY));
    EXPECT_EQ(contents("out/src/a.png"), "source file");
    // The files go to out/a.png and out/b.png, but the subfolder src would map onto out/src, the
    // source itself. That folder is skipped with an error, and the run still ends normally and
    // returns true.
    EXPECT_EQ(log_.lines, (std::vector<std::string>{
                              "success " + path("out/src/a.png"),
                              "success " + path("out/src/b.png"),
                              "create_folder_error " + path("out/src"),
                              "end",
                          }));
}

TEST_F(PxlConvert, SymbolicLinksAreNeitherFollowedNorWrittenThrough) {
    put("outside/secret.png", "secret");
    putDrawing("outside/x.pxl", kx::PXL_TEXT, 9);
    put("src/a.png", "a");
    putDrawing("src/b.pxl", kx::PXL_TEXT, 1);
    link(path("outside/secret.png"), "src/file-link.png");
    link(path("outside"), "src/folder-link");
    link(path("gone"), "src/dangling.pxl");
    // Links planted in the target must not send the writes elsewhere.
    mkdir("out");
    link(path("outside/secret.png"), "out/a.png");
    link(path("outside/x.pxl"), "out/b.pxl");
    mkdir("src/sub");
    put("src/sub/c.png", "c");
    link(path("outside"), "out/sub");

    ASSERT_TRUE(convert(path("src"), path("out"), kx::PXL_BINARY));
    const std::string s = path("src/");
    // Links in the source give copy_error, even the dangling one with a drawing suffix. Links in
    // the target fail by the step that meets them: copying a.png, writing b.pxl, or entering sub,
    // whose c.png is then not attempted.
    EXPECT_EQ(log_.lines, (std::vector<std::string>{
                              "copy_error " + s + "a.png",
                              "write_error " + path("out/b.pxl"),
                              "copy_error " + s + "dangling.pxl",
                              "copy_error " + s + "file-link.png",
                              "copy_error " + s + "folder-link",
                              "create_folder_error " + path("out/sub"),
                              "end",
                          }));
    // These look at the far side of the links, where a followed link would have left its mark.
    EXPECT_EQ(contents("outside/secret.png"), "secret");
    EXPECT_EQ(formatOf("outside/x.pxl"), kx::PXL_TEXT);
    EXPECT_FALSE(exists("outside/c.png"));
    EXPECT_FALSE(exists("out/file-link.png"));
    EXPECT_FALSE(exists("out/folder-link"));
    EXPECT_FALSE(exists("gone"));
}

TEST_F(PxlConvert, RefusedInRunMode) {
    putDrawing("src/a.pxl", kx::PXL_TEXT, 1);
    // Both settings are global. The undo flag is saved before the switch and written back after
    // run mode is turned off, so the saved value has the last word.
    const bool undo = kx::undoRecording();
    kx::setRunMode(true);
    const bool done = convert(path("src"), path("out"), kx::PXL_BINARY);
    kx::setRunMode(false);
    kx::setUndoRecording(undo);
    EXPECT_FALSE(done);
    // Unlike bad parameters, this refusal is silent.
    EXPECT_TRUE(log_.lines.empty());
    EXPECT_FALSE(exists("out"));
}
