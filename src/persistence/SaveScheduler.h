#pragma once

#include <cstdint>
#include <optional>

class PlayerData;
class PlayerStorage;

// Saves during play, so that a crash, an out-of-memory kill or a power cut loses little: at the end
// of the frame in which a purchase, a cleared location or a completed burning changed the record,
// and after at most kIntervalSeconds of play otherwise. It saves between frames only, where the
// record is whole, the same moment a pause saves.
class SaveScheduler {
public:
    static constexpr float kIntervalSeconds = 30.0f;
    // Shown once over the hero when a save during play did not reach the store.
    static constexpr const char* kNotSavedText = "NOT SAVED";
    static constexpr float kNoticeHeight = 2.5f;

    explicit SaveScheduler(PlayerStorage& storage) : storage(storage) {}

    // Called once after each played frame of `dt` game seconds. True when it saved.
    bool AfterFrame(float dt);

private:
    // Grows with every purchase (zones bought, property levels), cleared location and burning.
    static std::int64_t Milestones(const PlayerData& data);
    void ShowNotSavedNotice();

    PlayerStorage& storage;
    std::optional<std::int64_t> lastMilestones;
    double sinceSave = 0.0;
    bool noticeShown = false;
};
