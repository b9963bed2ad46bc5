#pragma once
// A stored table form whose bytes are read a range at a time as its reader asks for them: the
// store that answered a query in this process hands it to the table taking the answer, which
// asks for each range before reading it. Ranges are read in pages of kPage bytes and, once
// read, never change; any thread may ask.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kivcommon/api.h"

namespace kiv {

class KIV_API FormRanges {
public:
    static constexpr unsigned kPage = 64 * 1024;
    // Fills `n` bytes of the stored form from `at` into `into`; false with the reason.
    using Reader =
        std::function<bool(unsigned at, unsigned n, unsigned char* into, std::wstring& why)>;

    // A form of `length` bytes, none of them read yet; empty when the room cannot be had.
    FormRanges(unsigned length, Reader reader);
    FormRanges(const FormRanges&) = delete;
    FormRanges& operator=(const FormRanges&) = delete;

    // The form's bytes, of which only the ranges read hold the form; the buffer stays while this
    // does.
    const ByteArray& bytes() const { return bytes_; }
    unsigned length() const { return bytes_.getLength(); }
    // Reads the bytes from `from` up to `to` (clipped to the form) that are not read yet;
    // false with the reason when they cannot be read. A refused range stays unread: every
    // later ask for it is refused with the same reason.
    bool need(unsigned from, unsigned to, std::wstring* why = nullptr);
    // need for the whole form.
    bool needAll(std::wstring* why = nullptr) { return need(0, length(), why); }

private:
    std::mutex lock_;
    ByteArray bytes_;
    Reader reader_;
    std::vector<bool> read_;  // by page
    size_t unreadPages_ = 0;
    std::wstring refused_;  // why a read failed; no read is tried after it
};

// Forms an in-process query answered, by table name, for the tables that take them.
struct TakenForms {
    struct Form {
        std::wstring table;
        std::shared_ptr<FormRanges> ranges;
    };
    std::vector<Form> forms;
    // The form of the table, null when its bytes were answered whole.
    std::shared_ptr<FormRanges> of(const std::wstring& table) const {
        for (const Form& form : forms) {
            if (form.table == table) return form.ranges;
        }
        return nullptr;
    }
};

}  // namespace kiv
