#pragma once
// CFunc: the app's static utility operations. Conversions of loosely typed values (JSON fields,
// stored texts, reply fields) that never fail but fall back to 0, "" or the server date; the
// app's Base64 variant; MD5 digests; the record date format and record id; the digit picker;
// percent-encoding of the feedback page; hex colours; the shared random numbers; whole-file
// reads and writes under the data folder; preferences; the page slide and the feedback page.
// Main thread only.

#include "app/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class RectTransform;
}

using MoveOldCallBack = std::function<void()>;
using MoveNewCallBack = std::function<void()>;

class CFunc {
public:
    CFunc() = delete;

    // Static state ------------------------------------------------------------------------------

    // The device's local clock when the class was first used, in ticks; seeds `randomn`.
    static int64_t tick();
    // The shared generator behind myRandom.
    static std::mt19937& randomn();
    // The record-id counter of GetRecordID; starts again with every run.
    static int iRDID2;
    static constexpr char const* filelink = "file://";

    // Conversions --------------------------------------------------------------------------------
    // A JSON value stands for the loosely typed object; null is the null object.

    // The value's text form: texts as they are, numbers in their shortest round-trip form
    // ("12.5", "12"), booleans "True"/"False", null "".
    static std::string ObjToStr(nlohmann::ordered_json const& obj);
    static std::string ObjToStr(std::string_view obj) { return std::string(obj); }
    static std::string ObjToStr(std::string const& obj) { return obj; }
    static std::string ObjToStr(char const* obj) { return obj ? obj : ""; }
    static std::string ObjToStr(DateTime const& obj) { return obj.ToString(); }

    // A number's text form: the shortest text that reads back as the same value ("0.1", "12",
    // "1E+20"); single precision keeps its own shortest form (0.1f is "0.1").
    static std::string NumberToStr(double value);
    static std::string NumberToStr(float value);

    // The text form parsed as a decimal integer (optional sign and surrounding white space); 0
    // for null, for text that does not parse and for values outside the 32-bit range.
    static int ObjToInt32(nlohmann::ordered_json const& obj);
    static int ObjToInt32(std::string_view obj);
    static int ObjToInt32(std::string const& obj) { return ObjToInt32(std::string_view(obj)); }
    static int ObjToInt32(char const* obj) { return obj ? ObjToInt32(std::string_view(obj)) : 0; }
    // The nearest integer, halves to the even neighbour; 0 outside the 32-bit range or for NaN.
    static int ObjToInt32(double obj);

    // Numbers to the nearest integer (halves to even), numeric text parsed as a decimal
    // integer, true and false as 1 and 0; 0 for anything else and outside the 64-bit range.
    static int64_t ObjToInt64(nlohmann::ordered_json const& obj);
    static int64_t ObjToInt64(std::string_view obj);
    static int64_t ObjToInt64(std::string const& obj) { return ObjToInt64(std::string_view(obj)); }
    static int64_t ObjToInt64(char const* obj) { return obj ? ObjToInt64(std::string_view(obj)) : 0; }
    static int64_t ObjToInt64(double obj);

    // value × t in single precision, floored, then as ObjToInt32(double): 0.57 × 100 gives 57.
    static int FloatToInt100(float value, float t);

    // The text form parsed as a date-time (DateTime::TryParse); the server date when it does not
    // parse. A date-time value goes through its text form, so it loses its fractions of a second.
    static DateTime ObjToDateTime(nlohmann::ordered_json const& obj);
    static DateTime ObjToDateTime(std::string_view obj);
    static DateTime ObjToDateTime(std::string const& obj) { return ObjToDateTime(std::string_view(obj)); }
    static DateTime ObjToDateTime(char const* obj) { return ObjToDateTime(std::string_view(obj ? obj : "")); }
    static DateTime ObjToDateTime(DateTime const& obj) { return ObjToDateTime(obj.ToString()); }

    // Dates and ids ------------------------------------------------------------------------------

    // "yyyy-MM-dd HH:mm:ss", the date form of the stored records and the sync requests.
    static std::string DateTime2Str(DateTime const& dt) { return dt.ToString(); }
    // The server date as yyyyMMddHHmmss and the counter as three digits, 001 to 991.
    static std::string GetRecordID();
    // The iWhere-th digit from the end of the text, counting only digits (1 the last; 0 or
    // less acts as 1); 0 when the text has fewer digits.
    static int Get_EndNumber(std::string_view openid, int iWhere);

    // Encodings and digests -----------------------------------------------------------------------

    // Standard Base64 of the UTF-8 bytes with "/" → "|", "+" → "_", "=" → "@".
    static std::string EncodeBase64(std::string_view source);
    // The reverse; invalid UTF-8 becomes U+FFFD. Text that is not valid Base64 after the
    // substitution is given back substituted.
    static std::string DecodeBase64(std::string_view result);
    // MD5 of the UTF-8 bytes as 32 lower-case hex digits. Fun::Md5Sum is the same digest.
    static std::string CommonMD5(std::string_view str);
    static std::string Md5Sum(std::string_view input) { return CommonMD5(input); }
    // Every UTF-16 code unit outside A-Z a-z 0-9 - _ ~ . as "%" and upper-case hex without
    // leading zeros: ' ' is "%20", U+4E2D "%4E2D", an emoji two escapes.
    static std::string WSQUrlEncode(std::string_view str);

    // Other --------------------------------------------------------------------------------------

    // RRGGBB in hex (at most eight digits, higher bits ignored), components ÷ 255, the given
    // alpha. Text that is not hex gives black with that alpha and logs an error.
    static engine::Color StrToColor(std::string_view hexStr, float alpha);
    // The next integer of `randomn` in [min, max); min when max is not above min.
    static int myRandom(int min, int max);

    // Files, preferences and paths -----------------------------------------------------------------
    // Every operation takes a plain path or a "file://" URL.

    static std::string ReplaceFileStart(std::string_view path);
    // "\" → "/", "file://" removed, then everything before the last "/".
    static std::string GetFileDirectory(std::string_view path);
    // "file://" followed by the data folder, without a trailing "/".
    static std::string GetLocalPath();
    static bool FileExists(std::string_view path);
    // Ignores a missing file and every failure.
    static void FileDelete(std::string_view path);
    // Replaces the whole file (UTF-8, no byte-order mark), creating its folder. A failure is
    // logged as "文件写入失败:<path> Error:<reason>" and not reported. The write is atomic, and a
    // path with a ".." segment is refused.
    static void StreamWriter(std::string_view path, std::string_view data);
    static void StreamWriter(std::string_view path, std::span<uint8_t const> data);
    static void StreamWriter(std::string_view path, std::vector<uint8_t> const& data)
    {
        StreamWriter(path, std::span<uint8_t const>(data));
    }
    static void StreamWriter(std::string_view path, char const* data) { StreamWriter(path, std::string_view(data)); }
    static void StreamWriter(std::string_view path, std::string const& data)
    {
        StreamWriter(path, std::string_view(data));
    }
    // The whole text file (a byte-order mark selects UTF-8, UTF-16 or UTF-32; otherwise UTF-8);
    // "" when it is missing or unreadable.
    static std::string StreamReader(std::string_view path);

    static void PPSetString(std::string const& key, std::string const& val);
    static std::string PPGetString(std::string const& key);

    // Notch-screen layouts: there are none, every caller takes its plain layout.
    static bool IsIphoneXAbove() { return false; }

    // Slides the old page out by one reference width and the new page in, 0.3 s each, linear.
    static void UIPageMove(engine::Handle<engine::ui::RectTransform> oldRect,
                           engine::Handle<engine::ui::RectTransform> newRect, bool isLeft, MoveOldCallBack oldCall = {},
                           MoveNewCallBack newCall = {});

    // The feedback page ------------------------------------------------------------------------------

    // What the player records and the Android side know of the user.
    struct FeedBackUser {
        int64_t cid = 0;       // DB.inst.user.cid
        std::string uid;       // DB.inst.user.uid
        std::string loginType; // UserData.inst.OpenDB.loginType
        std::string verName;   // CommonUtils.GetVerName
        std::string openid;    // UserData.inst.OpenDB.openid
    };
    // root + "/hollyquest/game/feedback/index.html?cid=..&uid=..&base1=..&base2=..&base3=..&apiurl="
    // and the game server base percent-encoded.
    static std::string GetFeedBackUrl(std::string_view root, std::string_view webUrl, FeedBackUser const& user);
    // The web server of the built-in content root: the root without its "/novatide/res" path.
    static std::string FeedBackRoot();
    // Opens the page for `user` in the Android side's web view with the name "feedback".
    static void OpenFeedBackUrl(FeedBackUser const& user);
};
