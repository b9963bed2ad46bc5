#include "kiv/store/toldid.h"

namespace kiv {

namespace {

struct KeptId {
    std::string text;
    bool telling = false;
};

// The library is linked, not loaded later: its thread's slot is read without a call (kept in
// a function, so that its guard is reached so too).
KeptId& keptId() {
    __attribute__((tls_model("initial-exec"))) static thread_local KeptId kept;
    return kept;
}

}  // namespace

ToldId::ToldId() : m_text(&m_own) {
    KeptId& kept = keptId();
    if (kept.telling) return;
    kept.telling = true;
    m_kept = true;
    m_text = &kept.text;
}

ToldId::~ToldId() {
    if (m_kept) keptId().telling = false;
}

}  // namespace kiv
