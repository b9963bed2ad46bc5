// A workbook reader run in a child process: what it read arrives whole, and whatever it does
// wrong (fails, dies, hangs, floods, sends cells off the sheet) ends in an error here.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "kiv.utility/xl/book.h"
#include "kiv.utility/xl/childreader.h"

using kiv::utility::xl::Book;
using kiv::utility::xl::CellType;
using kiv::utility::xl::ChildReadLimits;
using kiv::utility::xl::readInChild;

// Runs small lambdas as workbook readers through readInChild and checks what the calling process
// ends up with. The first test fills a Book in the child and compares the Book received here with
// it. The second is a table of misbehaving readers, each run under its own limits, where the call
// must return false and leave one exact message in the Book. A lambda works on the child's memory,
// so its results can come back only through the Book and the return value.
TEST(XlChildReader, SheetsAndCellsArriveAsTheChildReadThem) {
    const pid_t here = ::getpid();
    Book book;
    ASSERT_TRUE(readInChild(book, [here](Book& read) {
        // The pid was captured before the call, so a reader run in this same process returns false
        // and fails the test.
        if (::getpid() == here) return false;  // must run elsewhere
        auto* first = read.appendSheet(L"水位");
        auto& level = first->cellAt(3, 2);
        level.type = CellType::Number;
        level.number = 1.25;
        auto& when = first->cellAt(4, 0);
        when.type = CellType::Number;
        when.date = true;
        when.number = read.datePack(2026, 12, 29, 8, 30, 0, 0);
        // A sheet with neither name nor cells must still keep its place, or Parts would arrive at
        // index 1 instead of 2.
        read.appendSheet(L"");
        auto* third = read.appendSheet(L"Parts");
        auto& name = third->cellAt(0, 255);
        name.type = CellType::String;
        name.text = L"阀门 V-101";
        return true;
    }));
    ASSERT_EQ(book.sheetCount(), 3);
    EXPECT_EQ(book.getSheet(0)->name(), L"水位");
    EXPECT_EQ(book.getSheet(0)->cell(3, 2).number, 1.25);
    EXPECT_TRUE(book.getSheet(0)->cell(4, 0).date);
    // Exact equality needs the number to arrive unrounded and both books to pack dates alike.
    EXPECT_EQ(book.getSheet(0)->cell(4, 0).number, book.datePack(2026, 12, 29, 8, 30, 0, 0));
    EXPECT_TRUE(book.getSheet(1)->cells().empty());
    EXPECT_EQ(book.getSheet(2)->cell(0, 255).type, CellType::String);
    EXPECT_EQ(book.getSheet(2)->cell(0, 255).text, L"阀门 V-101");
}

TEST(XlChildReader, EveryWayTheChildGoesWrongIsAnErrorHere) {
    struct Case {
        const char* what;
        std::function<bool(Book&)> reader;
        ChildReadLimits limits;
        std::string error;
    };
    const ChildReadLimits defaults;
    // The "exits" case ends with status 0 but delivers no result: a normal exit status alone must
    // not count as a finished read.
    const Case cases[] = {
        {"fails",
         [](Book& read) {
             read.setError("bad record");
             return false;
         },
         defaults, "bad record"},
        {"dies",
         [](Book&) -> bool {
             std::raise(SIGSEGV);
             return true;
         },
         defaults, "the workbook's reader stopped before its end"},
        {"exits", [](Book&) -> bool { ::_exit(0); }, defaults,
         "the workbook's reader stopped before its end"},
        {"hangs",
         [](Book&) {
             ::sleep(30);
             // The child would sleep 30 seconds; the time limit of 1 has to end the read long
             // before this return.
             return true;
         },
         ChildReadLimits{1, 1u << 20}, "reading the workbook took too long"},
        {"floods",
         [](Book& read) {
             auto& cell = read.appendSheet(L"s")->cellAt(0, 0);
             cell.type = CellType::String;
             // At even one byte a character this text is far over the size limit of 4096.
             cell.text.assign(100000, L'x');
             return true;
         },
         ChildReadLimits{10, 4096}, "the workbook is too large"},
        {"off the sheet",
         [](Book& read) {
             // The reader reports success here, so it is the receiving side that must refuse row
             // -1.
             read.appendSheet(L"s")->cellAt(-1, 0).type = CellType::Number;
             return true;
         },
         defaults, "the workbook's reader sent what does not read"},
    };
    for (const Case& c : cases) {
        // A new Book for each case keeps an earlier case's message from satisfying a later check.
        Book book;
        EXPECT_FALSE(readInChild(book, c.reader, c.limits)) << c.what;
        EXPECT_EQ(book.errorMessage(), c.error) << c.what;
    }
}
