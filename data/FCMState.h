#pragma once
// The ages the minors' protection compares UserData.fcmAge with.

struct FCMState {
    // No identity check has succeeded yet.
    static constexpr int noset = 0;
    // The adult age.
    static constexpr int fcm18 = 18;
};
