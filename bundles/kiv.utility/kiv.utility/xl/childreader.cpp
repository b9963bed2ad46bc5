/*
 * Lets a workbook reader run in a forked process and rebuilds its result in the caller's book from
 * a byte stream. The child fills its own copy of the book, StreamWriter turns that copy into
 * tagged records, and the records travel through a pipe. The parent gathers the stream under a
 * time and a size limit, reaps the child, and only then has StreamReader parse what came. Both
 * ends must agree on the order and width of the fields, so a change to a record in the writer
 * needs the same change in takeStream.
 */
#include "kiv.utility/xl/childreader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kiv.utility/xl/bookreaders.h"

namespace kiv::utility::xl {

namespace {

// The stream the child writes: 'S' sheet name, 'C' cell, 'E' the reader's answer and error.
// Numbers in the machine's own layout: both ends are one program on one machine.
constexpr char kSheetTag = 'S';
constexpr char kCellTag = 'C';
constexpr char kEndTag = 'E';
// The parent tests these bounds on arrival and the writer does not, so a longer text makes the
// whole stream Taken::Bad.
constexpr uint32_t kMaxText = 1u << 20;  // characters of a cell text or a sheet name
constexpr int32_t kMaxRow = 1 << 20;
constexpr int32_t kMaxCol = 1 << 14;

class StreamWriter {
public:
    explicit StreamWriter(int fd) : fd_(fd) {}

    void sheet(const std::wstring& name) {
        put(kSheetTag);
        text(name);
    }
    // With a four-byte wchar_t, a cell holding "AB" takes 1 + 4 + 4 + 3 + 8 + 4 + 8 = 32 bytes:
    // tag, row, column, three flags, number, length, text.
    void cell(int row, int col, const Cell& cell) {
        put(kCellTag);
        put(static_cast<int32_t>(row));
        put(static_cast<int32_t>(col));
        put(static_cast<uint8_t>(cell.type));
        put(static_cast<uint8_t>(cell.date));
        put(static_cast<uint8_t>(cell.boolean));
        put(cell.number);
        text(cell.text);
    }
    void end(bool ok, const std::string& error) {
        put(kEndTag);
        put(static_cast<uint8_t>(ok));
        put(static_cast<uint32_t>(error.size()));
        bytes(error.data(), error.size());
    }
    bool flush() {
        size_t done = 0;
        // write may take only part of the buffer, so the loop goes on from what was taken.
        while (done < buffer_.size()) {
            const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        buffer_.clear();
        return true;
    }

private:
    template <typename T>
    void put(const T& value) {
        bytes(&value, sizeof value);
    }
    void text(const std::wstring& text) {
        put(static_cast<uint32_t>(text.size()));
        bytes(text.data(), text.size() * sizeof(wchar_t));
    }
    void bytes(const void* data, size_t size) {
        const char* from = static_cast<const char*>(data);
        buffer_.insert(buffer_.end(), from, from + size);
        // Sending at 64 KiB keeps the child from building the whole stream in memory; the rest
        // waits for the last flush in runChild.
        if (buffer_.size() >= (1u << 16)) flush();
    }

    int fd_;
    std::vector<char> buffer_;
};

class StreamReader {
public:
    StreamReader(const std::vector<char>& data) : data_(data) {}

    bool atEnd() const { return pos_ == data_.size(); }
    template <typename T>
    bool get(T& value) {
        // pos_ never passes the end, so the subtraction cannot wrap. A failed read leaves both
        // pos_ and value as they were.
        if (data_.size() - pos_ < sizeof value) return false;
        std::memcpy(&value, data_.data() + pos_, sizeof value);
        pos_ += sizeof value;
        return true;
    }
    bool text(std::wstring& out) {
        uint32_t size = 0;
        // The bytes left are divided, which cannot overflow. With 10 bytes left and a four-byte
        // wchar_t, 10 / 4 = 2, so a text of 3 characters is refused before out is resized.
        if (!get(size) || size > kMaxText || (data_.size() - pos_) / sizeof(wchar_t) < size)
            return false;
        out.resize(size);
        std::memcpy(out.data(), data_.data() + pos_, size * sizeof(wchar_t));
        pos_ += size * sizeof(wchar_t);
        return true;
    }
    bool narrow(std::string& out) {
        uint32_t size = 0;
        if (!get(size) || size > kMaxText || data_.size() - pos_ < size) return false;
        out.assign(data_.data() + pos_, size);
        pos_ += size;
        return true;
    }

private:
    // Only a reference: the vector must outlive the reader.
    const std::vector<char>& data_;
    size_t pos_ = 0;
};

[[noreturn]] void runChild(int fd, pid_t parent, Book& book,
                           const std::function<bool(Book&)>& reader, int seconds) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no signal would come; a changed
    // parent id shows that case.
    if (::getppid() != parent) ::_exit(2);
    const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devnull >= 0) ::dup2(devnull, STDERR_FILENO);
    // This bounds processor time, while the deadline in receive bounds wall time, which also
    // covers a reader that sleeps or blocks.
    const rlimit cpu{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds)};
    ::setrlimit(RLIMIT_CPU, &cpu);
    // The sheets are sent even when the reader fails; its answer travels in the end record.
    const bool ok = reader(book);
    StreamWriter out(fd);
    for (int i = 0; i < book.sheetCount(); ++i) {
        const Sheet* sheet = book.getSheet(i);
        out.sheet(sheet->name());
        for (const auto& [position, cell] : sheet->cells())
            out.cell(position.first, position.second, cell);
    }
    // The _exit that follows skips the exit handlers and stdio buffers inherited from the parent,
    // which would otherwise run or be written a second time.
    out.end(ok, book.errorMessage());
    ::_exit(out.flush() ? 0 : 2);
}

// Everything the child sends, until it closes the pipe, the time is up or the bound is passed.
enum class Received { All, TooLong, TooLarge, Failed };

Received receive(int fd, const ChildReadLimits& limits, std::vector<char>& data) {
    // One deadline covers the whole stream, so a child that sends a few bytes now and then gains
    // no extra time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
    char chunk[1 << 16];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Received::TooLong;
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return Received::Failed;
        if (ready == 0) return Received::TooLong;
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Received::Failed;
        // read gives 0 once the last write end is closed, normally because the child has exited.
        if (n == 0) return Received::All;
        // Tested before the insert, so data never grows past the limit.
        if (data.size() + static_cast<size_t>(n) > limits.bytes) return Received::TooLarge;
        data.insert(data.end(), chunk, chunk + n);
    }
}

enum class Taken { Whole, Unfinished, Bad };

// The child's stream into the book: whole, cut before its end record, or not readable.
Taken takeStream(const std::vector<char>& data, Book& book, bool& readerOk, std::string& error) {
    StreamReader in(data);
    Sheet* sheet = nullptr;
    long long cells = 0;
    while (!in.atEnd()) {
        char tag = 0;
        if (!in.get(tag)) return Taken::Bad;
        if (tag == kSheetTag) {
            std::wstring name;
            if (!in.text(name)) return Taken::Bad;
            sheet = book.appendSheet(name);
        } else if (tag == kCellTag) {
            int32_t row = 0, col = 0;
            uint8_t type = 0, date = 0, boolean = 0;
            double number = 0;
            std::wstring text;
            // A cell record before the first sheet record has no sheet to go to and is refused.
            if (sheet == nullptr || !in.get(row) || !in.get(col) || !in.get(type) ||
                !in.get(date) || !in.get(boolean) || !in.get(number) || !in.text(text)) {
                return Taken::Bad;
            }
            // These tests come before the cast to CellType and before cellAt. The count runs over
            // all sheets, and standing last it counts only cells that passed the other tests.
            if (row < 0 || row >= kMaxRow || col < 0 || col >= kMaxCol ||
                type > static_cast<uint8_t>(CellType::Error) || date > 1 || boolean > 1 ||
                ++cells > kMaxWorkbookCells) {
                return Taken::Bad;
            }
            Cell& cell = sheet->cellAt(row, col);
            cell.type = static_cast<CellType>(type);
            cell.date = date != 0;
            cell.boolean = boolean != 0;
            cell.number = number;
            cell.text = std::move(text);
        } else if (tag == kEndTag) {
            uint8_t ok = 0;
            if (!in.get(ok) || ok > 1 || !in.narrow(error)) return Taken::Bad;
            readerOk = ok != 0;
            // The end record must be the last one; bytes after it make the stream bad.
            return in.atEnd() ? Taken::Whole : Taken::Bad;
        } else {
            return Taken::Bad;
        }
    }
    return Taken::Unfinished;
}

}  // namespace

bool readInChild(Book& book, const std::function<bool(Book&)>& reader,
                 const ChildReadLimits& limits) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        book.setError("no pipe for the reader");
        return false;
    }
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        book.setError("no process for the reader");
        return false;
    }
    if (child == 0) {
        ::close(pipe[0]);
        runChild(pipe[1], parent, book, reader, limits.seconds);
    }
    ::close(pipe[1]);
    // The parent's own write end is closed by now. Were it still open, receive would see no end of
    // the stream and wait until the deadline.
    std::vector<char> data;
    const Received received = receive(pipe[0], limits, data);
    ::close(pipe[0]);
    // Without the kill, waitpid could block on a child that is still working or stuck writing to
    // the pipe.
    if (received != Received::All) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The limits are reported first, because after the kill the exit status would look like a
    // crash.
    if (received == Received::TooLong) {
        book.setError("reading the workbook took too long");
        return false;
    }
    if (received == Received::TooLarge) {
        book.setError("the workbook is too large");
        return false;
    }
    bool readerOk = false;
    std::string error;
    const Taken taken =
        received == Received::All ? takeStream(data, book, readerOk, error) : Taken::Unfinished;
    // Tested before Taken::Bad: a child that dies in the middle of a record leaves a cut record,
    // and its exit status names the cause better.
    if (taken == Taken::Unfinished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        book.setError("the workbook's reader stopped before its end");
        return false;
    }
    if (taken == Taken::Bad) {
        book.setError("the workbook's reader sent what does not read");
        return false;
    }
    if (!readerOk) {
        book.setError(error);
        return false;
    }
    return true;
}

}  // namespace kiv::utility::xl
