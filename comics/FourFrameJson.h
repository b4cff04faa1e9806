#pragma once
// The comic catalogue: the content package's entry "explore3" as records. XMLRoot keeps the
// entry's comic list as read (listFourFrameXMLDict, in document order); these records are that
// list mapped field by field, rebuilt whenever the list changes. A comic's position in the list
// is its comic index, an episode's position in its comic's content is its episode index.

#include "app/GlobalString.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One episode.
struct FourFramecontent {
    int idx = 0;
    int chapter = 0;
    std::string desc;
    // The layout file, relative to the content root; its folder holds the episode's images.
    std::string filename;
    // Element n - 1 is the picture of the level "pic<n>".
    std::vector<int> cidList;
};

struct FourFrameComic {
    std::string bgColor;
    std::vector<FourFramecontent> content;
};

// One comic.
struct FourFrameItem {
    GlobalString gTopicName;
    GlobalString gTopicDetail;
    std::string TopicName;
    std::string TopicDetail;
    int TopicStoryId = 0;
    int TopicShowId = 0;
    std::string TopicShow;
    std::string TopicSellAllShow;
    std::string TopicBanner;
    std::string diBar;
    std::string diBarPadPos;
    FourFrameComic Comic;

    static FourFrameItem FromJson(nlohmann::ordered_json const& json);
};

struct FourFrameJson {
    std::vector<FourFrameItem> MainItem;

    // The comics of a "MainItem" list; entries that are not objects become empty comics, so
    // the comic indices stay those of the document.
    static FourFrameJson FromList(nlohmann::ordered_json const& mainItem);
};

// The records of XMLRoot's current comic list (empty without a catalogue). The reference stays
// valid until the list changes.
FourFrameJson const& ComicCatalogue();
// The comic at a comic index and its episode at an episode index; null outside the catalogue.
FourFrameItem const* ComicAt(int chapterIndex);
FourFramecontent const* EpisodeAt(int chapterIndex, int storyIndex);
