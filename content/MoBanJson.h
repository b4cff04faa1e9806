#pragma once
// Lookups of a content-package entry's descriptor in the configuration in force
// (XMLRoot::pkgDict): its resource folder and its version, "" for an entry it does not describe.

#include <string>

class MoBanJson {
public:
    static std::string getMoBanForderByType(std::string const& t);
    static std::string getMoBanVer(std::string const& t);
};
