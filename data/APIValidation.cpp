/*
 * Builds the query text in one pass; names go out exactly as given, and an empty list gives an
 * empty text.
 */
#include "data/APIValidation.h"

#include "app/CFunc.h"

std::string APIValidation::GetUrl(std::vector<std::pair<std::string, std::string>> const& args)
{
    std::string query;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            query += '&';
        query += args[i].first;
        query += '=';
        query += args[i].first == "avatar" ? CFunc::WSQUrlEncode(args[i].second) : args[i].second;
    }
    return query;
}
