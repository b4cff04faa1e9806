/*
 * Ties the login profile's members to their JSON keys in one static table, built on the first call
 * of Fields(), and writes the record as text through WriteRecord.
 */
#include "data/authdb.h"

#include "data/RecordJson.h"

std::vector<RecordField<authdb>> const& authdb::Fields()
{
    static std::vector<RecordField<authdb>> const s_fields = {
        Field("openid", &authdb::openid),       Field("Nickname", &authdb::Nickname),
        Field("AvatarURL", &authdb::AvatarURL), Field("Province", &authdb::Province),
        Field("City", &authdb::City),           Field("Gender", &authdb::Gender),
        Field("unionid", &authdb::unionid),     Field("loginType", &authdb::loginType),
    };
    return s_fields;
}

std::string authdb::ToString() const { return WriteRecord(*this); }
