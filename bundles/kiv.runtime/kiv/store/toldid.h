#pragma once
// The copy of an object id handed to those told of a change to a table.

#include <string>

namespace kiv {

// Those told of a change may change the table, so they get a copy of the id rather than the
// table's own. The copy is a string kept on the thread, whose room serves again for the next
// change told while no other is being told (no heap block a change); a change told meanwhile
// takes a string of its own.
class ToldId {
public:
    ToldId();
    ~ToldId();
    ToldId(const ToldId&) = delete;
    ToldId& operator=(const ToldId&) = delete;

    std::string& text() { return *m_text; }

private:
    std::string m_own;
    std::string* m_text;
    bool m_kept = false;
};

}  // namespace kiv
