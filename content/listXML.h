#pragma once
// One home-screen category, owned by XMLRoot::listXMLDict. It stores the picture ids the
// content package lists for it; what a screen shows is computed from them at the first request
// of the run: the daily new list (category 0), the released pictures (most categories), the
// stored list (100), nothing (101) or the player's welfare pictures (10001).

#include "app/DateTime.h"
#include "content/configJson.h"

#include <string>
#include <vector>

class listXML {
public:
    static inline int defaultTable = 0;

    int id = 0;
    int type = 0;
    std::vector<std::vector<int>> svglist; // element 0 is the list on display
    std::vector<BannerXML> banner;
    bool isDeflist = false;
    bool isNewlist = false;

    // The category's display name (Language::GetCategoryName).
    std::string listname() const;

    // The lists of the category; element 0 is shown. `t` is not used.
    std::vector<std::vector<int>> const& GetSvgList(int t = 0);
    void GetNewList();
    void GetDefList();
    // The test group's order of an id list (UserData::szTestIdx).
    std::vector<std::string> GetRandomTestIdx(std::vector<std::string> const& szval);
    // Inserts the picture groups due on or after `dd` into szStr; gives the groups still waiting.
    int AddBoutique(DateTime dd, int ncount, std::vector<std::string>& szStr);

private:
    static inline std::vector<std::vector<int>> const s_empty;
    // The picture groups of this user: boutique_group, or boutique_group2 in bucket b.
    std::vector<std::vector<int>> m_groups;
    // The login days in use while the new list is built.
    std::vector<std::string> const* m_loginTime = nullptr;
};
