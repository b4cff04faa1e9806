#pragma once
// authdb: the login profile kept in the device-side user state (UserData.OpenDB). Plain
// members: setting one marks nothing; the profile is replaced whole at login.

#include "data/RecordField.h"

#include <string>
#include <vector>

class authdb {
public:
    std::string openid;
    std::string Nickname; // in the app's Base64 variant
    std::string AvatarURL;
    std::string Province;
    std::string City;
    std::string Gender;
    std::string unionid;
    std::string loginType;

    static std::vector<RecordField<authdb>> const& Fields();
    std::string ToString() const;
};
