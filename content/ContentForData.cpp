/*
 * Passes each call on to the catalogue holder, looked up afresh every time. Configuration reads go
 * through config(), which falls back to a default object when there is no holder. Without a
 * holder, writes and actions are dropped, and catalogue questions answer false or 0.
 */
#include "content/ContentForData.h"

#include "content/XMLRoot.h"
#include "content/configJson.h"
#include "data/ABData.h"

configJson const& ContentForData::config()
{
    // Static because a reference to it is returned. Being const it cannot take a setting, so
    // SetnVLOpen writes to the holder's own configuration.
    static configJson const s_defaults;
    XMLRoot* root = XMLRoot::inst.get();
    return root ? root->Config() : s_defaults;
}

int ContentForData::NetStatus() { return config().NetStatus; }
int ContentForData::svgshow() { return config().svgshow; }
int ContentForData::nVLOpen() { return config().nVLOpen; }

void ContentForData::SetnVLOpen(int value)
{
    // A value set before the configuration exists is dropped, not kept for later.
    if (XMLRoot* root = XMLRoot::inst.get(); root && root->config)
        root->config->nVLOpen = value;
}

int ContentForData::nVLValue() { return config().nVLValue; }
int ContentForData::boxMax() { return config().boxMax; }
int ContentForData::nABJXMBRate() { return config().nABJXMBRate; }
int ContentForData::nABInsertADMB() { return config().nABInsertADMB; }
int ContentForData::nABGameStart() { return config().nABGameStart; }
std::string ContentForData::baohuo() { return config().baohuo; }
std::string ContentForData::new_liststart() { return config().new_liststart; }
int ContentForData::new_listtestnum() { return config().new_listtestnum; }
int ContentForData::new_listdelay() { return config().new_listdelay; }

void ContentForData::AssignABTests()
{
    // The built-in configuration has no tests.
    if (XMLRoot* root = XMLRoot::inst.get(); root && root->config)
        ABData::AssignAll(root->config->ABTest);
}

bool ContentForData::HasLevel(int id)
{
    XMLRoot* root = XMLRoot::inst.get();
    return root && root->levelXMLDict.contains(id);
}

bool ContentForData::isTestMB(int id)
{
    XMLRoot* root = XMLRoot::inst.get();
    return root && root->isTestMB(id);
}

bool ContentForData::catalogueWhole()
{
    XMLRoot* root = XMLRoot::inst.get();
    return root && root->catalogueWhole;
}

void ContentForData::LoadCdnVer()
{
    if (XMLRoot* root = XMLRoot::inst.get())
        root->LoadCdnVer();
}

int ContentForData::errornum()
{
    XMLRoot* root = XMLRoot::inst.get();
    // AddErrorNum counts nothing without a holder either, so errors from that time do not show up
    // here.
    return root ? root->errornum : 0;
}

void ContentForData::AddErrorNum()
{
    if (XMLRoot* root = XMLRoot::inst.get())
        root->errornum += 1;
}
