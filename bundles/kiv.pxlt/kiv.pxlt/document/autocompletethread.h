#pragma once
// PXLFileImpl::AutoCompleteThread: the document's completion worker. The GUI thread hands it a
// request (a snapshot of what the lookup reads, the expression, the caret's line and position
// and the call argument index, -1 for a member list) only while it is not running; the run
// answers from the snapshot and posts the answer to the document's run-later queue. The request
// is held under a lock of its own, so the hand-over after QThread::wait() is one every checker
// sees (the join happens inside Qt).

#include <QThread>
#include <mutex>
#include <string>

#include "kiv.pxlt/document/pxlfileimpl.h"
#include "kiv.pxlt/script/completionsnapshot.h"

namespace kiv::pxlt {

class PXLFileImpl::AutoCompleteThread final : public QThread {
public:
    explicit AutoCompleteThread(PXLFileImpl* document) : document_(document) {}
    ~AutoCompleteThread() override { wait(); }

    void setRequest(CompletionSnapshot snapshot, const std::string& expression, int line,
                    int position, int argumentIndex);

protected:
    void run() override;

private:
    PXLFileImpl* document_;
    std::mutex request_;
    CompletionSnapshot snapshot_;
    std::string expression_;
    int line_ = 0;
    int position_ = 0;
    int argumentIndex_ = -1;
};

}  // namespace kiv::pxlt
