#pragma once
// Splits a text at every separator, keeping empty parts: "a,,b" gives "a", "", "b" and "" gives
// one empty part, as the configuration's lists and rows are read.

#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::string> SplitText(std::string_view text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}
