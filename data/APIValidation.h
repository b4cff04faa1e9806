#pragma once
// The query text of the feedback page: key=value pairs in the given order, joined by "&". Only
// the value of "avatar" is percent-encoded here; callers encode any other value that needs it.

#include <string>
#include <utility>
#include <vector>

class APIValidation {
public:
    static std::string GetUrl(std::vector<std::pair<std::string, std::string>> const& args);
};
