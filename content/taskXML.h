#pragma once
// One element "task" of the app package's "xml/Game.xml", kept in XMLRoot::taskXmlDict.

#include <pugixml.hpp>

#include <string>
#include <vector>

class taskXML {
public:
    int id = 0;
    std::string name;
    std::string desc;
    std::string icon;
    std::vector<std::string> szNeed;   // "need" split at ",", empty pieces dropped
    std::vector<std::string> szReward; // "reward" the same way
    int nState = 0;

    // False when the element has no decimal "id".
    bool Init(pugi::xml_node const& element);
};
