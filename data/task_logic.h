// What a daily task or achievement row counts.
#pragma once

namespace Quarno {

// Only MergedBall (daily rows) and OwnBall (achievements) ever progress.
enum class TaskLogic { None = 0, MergedBall = 1, WatchAd = 2, OwnBall = 3, Games = 4, Diamond = 5, Score = 6, Jump = 7, Boost = 8, Count = 9 };

}  // namespace Quarno
