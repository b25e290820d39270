#pragma once
// The keys of the local record "levels": what a stored file holds, whatever the fields that keep
// the values in play are called. They never change, or a player's progress would be lost.
#include <string>

namespace game::record_keys {

inline constexpr const char* kStore = "levels";
inline constexpr const char* kLanguage = "strloc";
inline constexpr const char* kLanguageName = "loc1";
inline constexpr const char* kFlagFrame = "loc2";
inline constexpr const char* kOpenLevels = "selectCnt";
inline constexpr const char* kKissScore = "levelScore";
inline constexpr const char* kKeptScores[3] = {"levelScore1", "levelScore2", "levelScore3"};
inline constexpr const char* kTotalSeconds = "tcount";
inline constexpr const char* kKeptCounts[3] = {"tcount1", "tcount2", "tcount3"};
inline std::string rating(int level) { return "rate" + std::to_string(level); }

}  // namespace game::record_keys
