#pragma once
// What the player records ask of the catalogue holder (XMLRoot.inst, content/): which pictures
// the catalogue has, and the start-up loader's retry for the network-error window. Before the
// holder exists no picture is in the catalogue, nothing was read whole and a retry does nothing.

class CatalogueHolder {
public:
    static constexpr char const* seam_name = "CatalogueHolder";
    virtual ~CatalogueHolder() = default;

    // XMLRoot.inst.levelXMLDict holds the picture.
    virtual bool HasLevel(int id) = 0;
    virtual bool isTestMB(int id) = 0;
    // The last content package was read whole (every entry read), so a picture it lacks is
    // really gone from the catalogue.
    virtual bool catalogueWhole() = 0;
    // XMLRoot.inst.LoadCdnVer() and XMLRoot.inst.errornum.
    virtual void LoadCdnVer() = 0;
    virtual int errornum() = 0;
    virtual void AddErrorNum() = 0;
};
