#pragma once
// Paths that arrive in the content package or the configuration become file paths under the
// data folder and URLs under the content root. Before they do, they must stay where they
// belong: relative, without "..", without backslashes or NUL bytes, without a scheme or drive
// (":"), and never inside the record folder "gamedb".

#include <string_view>

bool IsSafeContentPath(std::string_view path);
