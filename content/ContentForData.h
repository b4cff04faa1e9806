#pragma once
// The catalogue holder's answers to the player records (XMLRoot.inst and its configuration):
// the configuration values they read, the catalogue's pictures and the start-up retry. Before
// the holder or its configuration exists, the values are the configuration's built-in defaults.
// Installed by the composition root.

#include "data/seams/CatalogueHolder.h"
#include "data/seams/RemoteConfig.h"

class configJson;

class ContentForData : public RemoteConfig, public CatalogueHolder {
public:
    int NetStatus() override;
    int svgshow() override;
    int nVLOpen() override;
    void SetnVLOpen(int value) override;
    int nVLValue() override;
    int boxMax() override;
    int nABJXMBRate() override;
    int nABInsertADMB() override;
    int nABGameStart() override;
    std::string baohuo() override;
    std::string new_liststart() override;
    int new_listtestnum() override;
    int new_listdelay() override;
    void AssignABTests() override;

    bool HasLevel(int id) override;
    bool isTestMB(int id) override;
    bool catalogueWhole() override;
    void LoadCdnVer() override;
    int errornum() override;
    void AddErrorNum() override;

private:
    static configJson const& config();
};
