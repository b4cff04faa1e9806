/*
 * Checks a path in two passes: first for characters refused anywhere, then segment by segment
 * between slashes. An empty path passes.
 */
#include "content/SafePath.h"

#include <cctype>

bool IsSafeContentPath(std::string_view path)
{
    if (path.empty())
        return true;
    if (path.front() == '/' || path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos
        || path.find('\0') != std::string_view::npos)
        return false;
    bool first = true;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view seg = path.substr(pos, end - pos);
        if (seg == "..")
            return false;
        // Empty and "." segments do not count as the first one, so "./GameDB/x" is refused like
        // "gamedb/x", while "a/gamedb" passes because the name matters at the top level alone.
        if (!seg.empty() && seg != ".") {
            if (first) {
                std::string_view g = "gamedb";
                bool same = seg.size() == g.size();
                for (size_t i = 0; same && i < g.size(); ++i)
                    same = std::tolower(static_cast<unsigned char>(seg[i])) == g[i];
                if (same)
                    return false;
            }
            first = false;
        }
        pos = end + 1;
    }
    return true;
}
