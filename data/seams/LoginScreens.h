#pragma once
// What the record store and the network-error window ask of the user-interface root (UIMain.inst,
// screens/): the login sync's steps and the loading panel. Before the root exists nothing moves.

#include <string>

class LoginScreens {
public:
    static constexpr char const* seam_name = "LoginScreens";
    virtual ~LoginScreens() = default;

    // UIMain.StartNetLoad(): the login sync goes on.
    virtual void StartNetLoad() = 0;
    // UIMain.NetLoadError(iwhere, mbid): a sync step failed.
    virtual void NetLoadError(int iwhere, int mbid) = 0;
    // The loading panel shown again at 0 with this text (LoadingUI.InitLoadingUI, then SetText).
    virtual void ResetLoading(std::string const& text) = 0;
};
