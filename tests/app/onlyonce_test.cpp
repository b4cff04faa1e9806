/*
 * Drives OnlyOnce::set and get against an in-memory user state that the fixture installs through a
 * seam, then inspects the stored keys and the save flag directly.
 */
#include "app/OnlyOnce.h"
#include "app/seams/OnlyOnceState.h"

#include "engine/core/Seam.h"

#include <gtest/gtest.h>

namespace {

// The user state in memory, present or not.
struct FakeUserState : OnlyOnceState {
    // A null storage is how the code under test sees that there is no user state.
    OnlyOnceStorage* storage() override { return present ? &state : nullptr; }
    MemoryOnlyOnceStorage state;
    bool present = true;
};

class OnlyOnceTest : public ::testing::Test {
protected:
    // The seam holds a pointer to user, so user is declared first and destroyed last.
    FakeUserState user;
    engine::ScopedSeam<OnlyOnceState> installed{&user};
    MemoryOnlyOnceStorage& state = user.state;
    bool& present = user.present;
};

constexpr OnlyOnceKey kAll[] = {OnlyOnceKey::day2Retention, OnlyOnceKey::firstPMVEnter, OnlyOnceKey::firstPMVComplete,
                                OnlyOnceKey::firstShowUIMain};

} // namespace

TEST_F(OnlyOnceTest, WithoutAUserStateNothingIsSetOrRead)
{
    present = false;
    for (OnlyOnceKey key : kAll) {
        OnlyOnce::set(key);
        EXPECT_FALSE(OnlyOnce::get(key));
    }
    // The fake still owns its state while hiding it, so a stray write would show here.
    EXPECT_TRUE(state.OnlyOnceData.empty());
    EXPECT_FALSE(state.needsave);
}

TEST_F(OnlyOnceTest, StoredKeysReadAsSet)
{
    // Stored numbers must keep their meaning: 0 is day2Retention and 3 is firstShowUIMain.
    state.OnlyOnceData = {OnlyOnceKey(0), OnlyOnceKey(3)}; // the user state's [0, 3]
    EXPECT_TRUE(OnlyOnce::get(OnlyOnceKey::day2Retention));
    EXPECT_FALSE(OnlyOnce::get(OnlyOnceKey::firstPMVEnter));
    EXPECT_FALSE(OnlyOnce::get(OnlyOnceKey::firstPMVComplete));
    EXPECT_TRUE(OnlyOnce::get(OnlyOnceKey::firstShowUIMain));
}

TEST_F(OnlyOnceTest, SetAppendsOnceAndMarksTheStateChanged)
{
    OnlyOnce::set(OnlyOnceKey::firstPMVComplete);
    EXPECT_TRUE(OnlyOnce::get(OnlyOnceKey::firstPMVComplete));
    EXPECT_EQ(state.OnlyOnceData, std::vector<OnlyOnceKey>{OnlyOnceKey::firstPMVComplete});
    EXPECT_TRUE(state.needsave);

    // Clearing the flag shows whether the repeated set marks the state again.
    state.needsave = false; // saved
    OnlyOnce::set(OnlyOnceKey::firstPMVComplete);
    EXPECT_EQ(state.OnlyOnceData.size(), 1u);
    EXPECT_FALSE(state.needsave);
}
