#pragma once
// WelfareManager: gift pictures laid out on a calendar, one picture per day, from the content
// package's "welfare" entry. The app's deep link collects one day's picture or every picture up
// to today; collected pictures are granted through the item manager, kept newest first in the
// user record (tbl_user.welfaresvg, ids joined with ",") and listed by home category 10001.
// A plain object, created on first use; main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

// One calendar day with a picture.
struct WelfareAwardData {
    // "yyyy-MM-dd", or "" when the month has no such day.
    std::string sdate;
    int mcid = 0;

    // Fills the day from a month key "yyyyMM", a picture id and a 1-based day number.
    void InitData(std::string const& ym, int mid, int nidx);
};

class WelfareManager {
public:
    static WelfareManager& inst();
    // Drops the instance (the scene that installed the hooks went away); the next use makes a
    // fresh one from the current user record.
    static void Release();
    static bool Exists() { return s_inst != nullptr; }

    // Day "yyyy-MM-dd" to its picture.
    std::map<std::string, WelfareAwardData> welfareDict;
    // Every calendar day, newest first; built at the first "allpic" collection.
    std::vector<WelfareAwardData> szAwardData;
    // The collected picture ids, most recent collection first.
    std::vector<std::string> welfareSvg;
    // Pictures were collected since the welfare tab was last shown: the tab shows a red dot.
    bool isGetAwardSvg = false;

    // Adds one day read from the calendar; false when that date is already there. A day that
    // does not exist is dropped (and is not a repeat).
    bool AddWelfareDay(std::string const& ym, int mcid, int nidx);
    // Reads welfareSvg again from the user record (a login replaced it).
    void InitWelfareData();
    // The collected ids, in stored order, that the catalogue knows.
    std::vector<int> GetWelfareSvg();
    // "allpic": every picture dated up to today not yet collected; otherwise a six-character
    // key whose characters 3-4 are the month and 5-6 the day of this year.
    void GetWelfareAward(std::string const& stime);
    // Grants the ids as one picture reward and records them at the front of welfareSvg.
    void AddWelfareAward(std::vector<std::string> const& mcid);

private:
    WelfareManager();
    // The user record may not be there yet when the calendar is read; the list is then read
    // at its first use, so a collection never overwrites pictures stored earlier.
    bool ensure_svg();
    bool collected(std::string const& id) const;

    bool m_svgRead = false;
    static inline std::unique_ptr<WelfareManager> s_inst;
};
