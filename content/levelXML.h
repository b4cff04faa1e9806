#pragma once
// One picture of the catalogue: its id, its path below a root, its unlock kind and price, its
// release time and the cell shape of theme pictures. Owned by XMLRoot::levelXMLDict.

#include "content/CatalogueJson.h"
#include "engine/core/Result.h"

#include <string>

class levelXML {
public:
    int id = 0;
    std::string fullpath; // the entry's folder, "/", the id text
    bool isPic = false;   // the file id begins with "t": the picture has a photo underlay
    int ad = 0;           // unlock kind as stored; read through Ad()
    int maxsize = 18;
    std::string showtime;
    std::string mbver;
    std::string mbkinds;
    std::string mbid;
    bool isJx = false;
    int moneycost = 0;
    int showW = 0;
    int showH = 0;
    std::string aspectRatio;
    std::string kuangCol;
    std::string customTag;
    int rare = 0;

    // Fails (and leaves the record half filled) when the id text has fewer than three parts.
    // Takes the entry's texts; `one` is left emptied of them.
    engine::Result<void> InitJson(JsonConfigOne&& one, std::string const& parentpath);
    engine::Result<void> InitJxJson(JsonConfigJXOne const& one, std::string const& parentpath);

    // The unlock kind everyone sees: free (0) once the player object exists.
    int Ad() const;

    // root + "/" + fullpath + suffix + "." + extension; the content root in force when isWWW,
    // else "file://" and the data folder.
    std::string getPath(bool isWWW, std::string const& suffix, std::string const& extension) const;
    std::string localListPic() const { return getPath(false, "", "png"); }
    std::string wwwListPic() const { return getPath(true, "", "png"); }
    std::string localSavePic() const { return getPath(false, "_save", "png"); }
    std::string localRzkPhoto() const { return getPath(false, "_rzkPhoto", "png"); }
    std::string localSharePhoto() const { return getPath(false, "_sharePhoto", "png"); }
    std::string wwwOkPath() const { return getPath(true, "_ok", "png"); }

private:
    engine::Result<void> SetIdText(std::string const& idText, std::string const& parentpath);
};
