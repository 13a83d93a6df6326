#pragma once
// The result of a rewarded-ad request. Only the first three are delivered;
// callers unlock only on Rewards.
enum class RewardResults { Rewards = 0, NoRewards = 1, FailLoad = 2, Closed = 3, None = 4 };
