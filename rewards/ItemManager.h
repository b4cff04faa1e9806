#pragma once
// ItemManager: the one way the app grants things to the player (hint bulbs, magic pens, the
// ad-free flag, pictures). Every grant is first appended to the pending-reward queue in the
// day data (UserData::ItemHis, four texts per entry: item key, count, grant reason, first
// picture id or "0"). The head entry is announced in the reward notice (AwardTip); confirming
// it applies the grant, drops the entry and announces the next, so notices never overlap.
// Entries left over from an earlier run are applied silently at start-up (OnLoginAward).
// A plain object, created on first use; main thread only.

#include <string>
#include <vector>

class ItemManager {
public:
    static ItemManager& inst();

    // A notice for the head entry is showing, or its grant is still flying to the painting
    // screen's tool button.
    bool isOnShow = false;

    // Queues one pending reward of `num` of `item`, granted for the reason `srea`. For "svg",
    // `szMcid` holds the picture ids as decimal texts (each unlocked at once) and `num` is not
    // used; one id missing from the catalogue queues nothing.
    void AddItem(std::string const& item, int num, std::string const& srea, std::vector<std::string> const& szMcid);
    // Announces the head entry unless a notice is showing.
    void CheckShowTip();
    // The notice was closed: applies the head entry (during painting, a hint-bulb or magic-pen
    // grant first flies to its tool button and is applied when it lands).
    void ConfirmShowTip();
    // Applies one grant; `cut` drops the head entry afterwards and announces the next.
    void OnAddItem(std::string const& item, int nadd, std::string const& srea, bool cut);
    // Applies every pending entry without a notice and empties the queue.
    void OnLoginAward();
    // The analytics event "GetItem".
    void WriteAnalyticGetItem(std::string const& key, int val, std::string const& reason);

    // The codes of "GetItem": "reason" by grant reason and "type" by item key; -1 when unknown.
    static int ReasonCode(std::string const& reason);
    static int TypeCode(std::string const& key);

    // The notice went away with its panel: nothing is showing or flying any more.
    void NoticeGone();

private:
    // The head entry was handed to the painting screen's fly-in and awaits its landing.
    bool m_flying = false;
};
