#pragma once
// The daily study goal of challenge mode as the goal page shows and reads it: hours in the culture's
// number format (the process locale, or a named one), and only goals the happy meter can divide by.
#include <optional>
#include <string>

namespace vantorel::challenge {

// The goal slider's range and step, in hours. Never 0: the meter's changes are scaled by 2.5 / goal.
constexpr float kMinGoal = 0.5f;
constexpr float kMaxGoal = 12;
constexpr float kGoalStep = 0.5f;

// The slider's value on the nearest step, within the range.
float SnapGoal(float hours);
// Shortest form: 4 as "4", 2.5 as "2.5" (or "2,5").
std::string FormatGoal(float hours, const std::string& locale = "");
// The goal a text shows; nothing when it is not a number, or not a positive finite one.
std::optional<float> ParseGoal(const std::string& text, const std::string& locale = "");

}  // namespace vantorel::challenge
