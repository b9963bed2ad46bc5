#include "kiv/store/toldid.h"

namespace kiv {

namespace {

struct KeptId {
    std::string text;
    bool telling = false;
};

// The library is linked, not loaded later: its thread's slot is read without a call.
__attribute__((tls_model("initial-exec"))) thread_local KeptId keptId;

}  // namespace

ToldId::ToldId() : m_text(&m_own) {
    KeptId& kept = keptId;
    if (kept.telling) return;
    kept.telling = true;
    m_kept = true;
    m_text = &kept.text;
}

ToldId::~ToldId() {
    if (m_kept) keptId.telling = false;
}

}  // namespace kiv
