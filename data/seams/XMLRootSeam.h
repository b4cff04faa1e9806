#pragma once
// What the player records ask of the catalogue holder above them (XMLRoot, content). The holder
// installs these hooks when it comes up; until then there is no configuration (readers get the
// built-in defaults), no picture is in the catalogue, nothing was read whole, and a start-up
// retry does nothing.

#include <functional>

class configJson;

struct XMLRootSeam {
    // XMLRoot.inst.config, or null.
    static inline std::function<configJson*()> config;
    // XMLRoot.inst.levelXMLDict holds the picture.
    static inline std::function<bool(int)> hasLevel;
    // XMLRoot.inst.isTestMB(id).
    static inline std::function<bool(int)> isTestMB;
    // The last content package was read whole (every entry read), so a picture it lacks is
    // really gone from the catalogue.
    static inline std::function<bool()> catalogueWhole;
    // XMLRoot.inst.LoadCdnVer() and XMLRoot.inst.errornum.
    static inline std::function<void()> LoadCdnVer;
    static inline std::function<int&()> errornum;

    // The configuration in force, or the built-in defaults while there is none.
    static configJson& Config();
    static bool HasLevel(int id) { return hasLevel && hasLevel(id); }
    static bool IsTestMB(int id) { return isTestMB && isTestMB(id); }
    static bool CatalogueWhole() { return catalogueWhole && catalogueWhole(); }
    static int ErrorNum() { return errornum ? errornum() : 0; }
    static void AddErrorNum()
    {
        if (errornum)
            ++errornum();
    }
    static void Reset();
};
