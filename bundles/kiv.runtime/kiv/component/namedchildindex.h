#pragma once
// A parent component's named children by keyword: an open-addressed table of the children and
// their keywords' hashes, the keyword itself read from the child, so that filing a child takes
// no heap block of its own.

#include <cstddef>
#include <string>
#include <vector>

namespace kiv {

class IComponent;

class NamedChildIndex {
public:
    // How a child's keyword is read.
    using KeywordOf = const std::string& (*)(const IComponent* child);

    explicit NamedChildIndex(KeywordOf keywordOf) : keywordOf_(keywordOf) {}

    // The child filed under the keyword, or null.
    IComponent* find(const std::string& keyword) const;
    // Files the child under the keyword, which it holds or is about to take; false, filing
    // nothing, when a child is filed under it already.
    bool insert(IComponent* child, const std::string& keyword);
    // Takes out the child's entry under the keyword it holds, if the child is the one filed there.
    void erase(IComponent* child);
    // Room for one more entry, so that the next insert cannot fail.
    void reserveOneMore();
    std::size_t size() const { return count_; }

private:
    struct Slot {
        IComponent* child = nullptr;  // null: free
        std::size_t hash = 0;
    };

    static std::size_t hashOf(const std::string& keyword);
    std::size_t mask() const { return slots_.size() - 1; }
    // The slot holding the keyword's child, or the size of the table when none does.
    std::size_t slotOf(const std::string& keyword, std::size_t hash) const;
    void grow();
    void place(const Slot& slot);

    KeywordOf keywordOf_;
    std::vector<Slot> slots_;  // a power of two in size, at most half taken
    std::size_t count_ = 0;
};

}  // namespace kiv
