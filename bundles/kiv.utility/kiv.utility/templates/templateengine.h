#pragma once
// The template engine: reads a template (a file, or text handed over), parses its tags
// (TMPL_VAR, TMPL_IF/ELSIF/ELSE, TMPL_LOOP, TMPL_INCLUDE, TMPL_BREAK, TMPL_CONTINUE, comments
// "<* *>") into a tree and writes it to a stream, filled from a variable tree. Problems go as
// text lines to a message stream. Plain values are written unchanged; escaping is the
// business of the format functions a caller lists. No state survives a call.

#include <cstddef>
#include <ostream>

#include "kiv.utility/templates/templatevars.h"

namespace kiv::utility {

// Where the engine takes its memory for parse nodes and template texts; null from allocate
// ends the call with "C Template library: out of memory".
class TemplateAllocator {
public:
    virtual ~TemplateAllocator() = default;
    virtual void* allocate(std::size_t bytes) = 0;
    virtual void release(void* block) = 0;
};

// The include depth from which a template includes nothing further.
inline constexpr int kTemplateIncludeDepth = 30;
// The default bounds of one call.
inline constexpr std::size_t kTemplateOutputBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kTemplateIncludes = 10000;

// The work one call may do, whatever its templates say: past a bound the call ends with -1 and
// a message naming the bound; what was written before stays.
struct TemplateLimits {
    std::size_t outputBytes = kTemplateOutputBytes;  // bytes written; those within it go out
    std::size_t includes = kTemplateIncludes;        // includes expanded, each expansion counted
};

// 0 on success, -1 on failure. With `text`, `path` only names the template in messages and
// anchors its includes. Includes resolve against the including template's folder (".../x" as
// well as "x"); absolute names, and names whose canonical path leaves the top template's
// folder, fail as unreadable. `messages` may be null; `out` is required.
int writeTemplate(const char* path, const char* text, const TemplateFormatList* formats,
                  const TemplateVarList* vars, std::ostream& out, std::ostream* messages,
                  TemplateAllocator* allocator = nullptr, const TemplateLimits& limits = {});

}  // namespace kiv::utility
