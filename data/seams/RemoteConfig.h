#pragma once
// The values of the remote configuration (XMLRoot.inst.config, a configJson of content/) that
// the player records read. The holder answers with the configuration's built-in defaults while
// no configuration is in hand.

#include <string>

class RemoteConfig {
public:
    static constexpr char const* seam_name = "RemoteConfig";
    virtual ~RemoteConfig() = default;

    virtual int NetStatus() = 0;
    virtual int svgshow() = 0;
    virtual int nVLOpen() = 0;
    // Switches the second channel off (0) or on for the rest of the run.
    virtual void SetnVLOpen(int value) = 0;
    virtual int nVLValue() = 0;
    virtual int boxMax() = 0;
    virtual int nABJXMBRate() = 0;
    virtual int nABInsertADMB() = 0;
    virtual int nABGameStart() = 0;
    virtual std::string baohuo() = 0;
    virtual std::string new_liststart() = 0;
    virtual int new_listtestnum() = 0;
    virtual int new_listdelay() = 0;
    // ABData::AssignAll over the configuration's "ABTest", in document order.
    virtual void AssignABTests() = 0;
};
