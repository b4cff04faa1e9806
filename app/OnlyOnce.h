#pragma once
// One-shot flags: events that may happen only once per install (the attribution milestones).
// The flags live in the device-side user state, reached through the OnlyOnceState interface
// (app/seams); until that state exists every flag reads clear and setting one does nothing.

#include <vector>

enum class OnlyOnceKey : int {
    day2Retention = 0,
    firstPMVEnter = 1,
    firstPMVComplete = 2,
    firstShowUIMain = 3,
};

// The device-side user state's list of keys whose events have happened (UserData.OnlyOnceData).
class OnlyOnceStorage {
public:
    virtual ~OnlyOnceStorage() = default;
    virtual std::vector<OnlyOnceKey> const& GetOnlyOnceData() const = 0;
    // Replaces the list and marks the user state as changed, so the next save pass writes it.
    virtual void SetOnlyOnceData(std::vector<OnlyOnceKey> keys) = 0;
};

class OnlyOnce {
public:
    OnlyOnce() = delete;

    // Whether the user state exists and holds the key.
    static bool get(OnlyOnceKey ook);
    // Appends the key when the user state exists and does not hold it yet.
    static void set(OnlyOnceKey ook);

private:
    static OnlyOnceStorage* storage();
};

// A user state kept in memory, for tests and for runs without player records.
class MemoryOnlyOnceStorage final : public OnlyOnceStorage {
public:
    std::vector<OnlyOnceKey> OnlyOnceData;
    bool needsave = false;

    std::vector<OnlyOnceKey> const& GetOnlyOnceData() const override { return OnlyOnceData; }
    void SetOnlyOnceData(std::vector<OnlyOnceKey> keys) override
    {
        OnlyOnceData = std::move(keys);
        needsave = true;
    }
};
