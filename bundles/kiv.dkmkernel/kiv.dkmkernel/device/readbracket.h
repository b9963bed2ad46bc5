#pragma once
// A driver's read bracket on one variable reader: beginRead on construction, endRead on
// destruction when it opened, so an exception or an early return never leaves the variable's
// read channel marked busy.

#include "kiv.dkmkernel/ivariablereader.h"

namespace kiv::dkmkernel {

class ReadBracket {
public:
    explicit ReadBracket(IVariableReader* reader)
        : reader_(reader), open_(reader != nullptr && reader->beginRead() == RESULT_OK) {}
    ~ReadBracket() {
        if (open_) reader_->endRead();
    }
    ReadBracket(const ReadBracket&) = delete;
    ReadBracket& operator=(const ReadBracket&) = delete;

    // True when the variable takes samples now.
    bool isOpen() const { return open_; }

private:
    IVariableReader* reader_;
    bool open_;
};

}  // namespace kiv::dkmkernel
