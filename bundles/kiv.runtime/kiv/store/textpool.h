#pragma once
// The text objects of a store's cells, kept in blocks: a cell's text takes no heap block of its
// own beyond its characters (none when they fit in the text itself), and the store's release
// frees the blocks whole.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kiv {

template <class Text>
class TextSlab {
public:
    // An empty text that stays where it is until the slab is cleared.
    Text* make() {
        if (!m_free.empty()) {
            Text* text = m_free.back();
            m_free.pop_back();
            return text;
        }
        if (m_used == m_blockSize) {
            // Blocks grow to 2,048 texts, so a small table keeps a small slab. The slab changes
            // once the block is its own: a failed allocation leaves it as it was.
            const size_t size =
                m_blockSize == 0 ? 16 : (m_blockSize < 2048 ? m_blockSize * 2 : 2048);
            m_blocks.reserve(m_blocks.size() + 1);
            m_blocks.push_back(std::make_unique<Text[]>(size));
            m_blockSize = size;
            m_used = 0;
        }
        return &m_blocks.back()[m_used++];
    }

    // Frees the characters; the text is handed out again by a later make.
    void release(Text* text) {
        Text().swap(*text);
        m_free.push_back(text);
    }

    void clear() {
        m_blocks.clear();
        m_free.clear();
        m_used = 0;
        m_blockSize = 0;
    }

private:
    std::vector<std::unique_ptr<Text[]>> m_blocks;
    std::vector<Text*> m_free;
    size_t m_used = 0;
    size_t m_blockSize = 0;
};

// The narrow and wide texts of one store.
struct TextPool {
    TextSlab<std::string> narrow;
    TextSlab<std::wstring> wide;

    void clear() {
        narrow.clear();
        wide.clear();
    }
};

}  // namespace kiv
