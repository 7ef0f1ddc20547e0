#pragma once

// What the board and its bus servos accept, and the one place each number
// is written. Every layer takes them from here, so a board with other
// limits is a change of this file alone.
namespace BoardLimits {

// Every frame starts with this byte twice.
constexpr int kFrameHeader = 0x55;

// Servo IDs: a board drives bus servos 1 to 40; the robot has 1 to 16.
constexpr int kLowestServoId = 1;
constexpr int kServoCount = 40;
constexpr int kRobotServoCount = 16;

// A servo's position, and a bus servo's angle limits, run over this range.
constexpr int kLowestPosition = 0;
constexpr int kHighestPosition = 1000;
constexpr int kMiddlePosition = (kLowestPosition + kHighestPosition) / 2;

// A servo's deviation runs from -125 to 125.
constexpr int kDeviationRange = 125;

// The board's numbered action-group slots, and the group byte that means
// every group at once.
constexpr int kLowestGroup = 0;
constexpr int kHighestGroup = 230;
constexpr int kAllGroups = 255;

// The most actions one group holds: the board's, and the robot's.
constexpr int kMostActions = 510;
constexpr int kMostRobotActions = 1020;

// An action's move time, in milliseconds.
constexpr int kShortestMoveMs = 50;
constexpr int kLongestMoveMs = 30000;

// A bus servo's fastest motor speed, either way.
constexpr int kFastestServoSpeed = 1000;

// What a bus servo takes as its voltage limits (mV) and temperature limit (°C).
constexpr int kLowestVoltageLimitMv = 4500;
constexpr int kHighestVoltageLimitMv = 14000;
constexpr int kLowestTemperatureLimit = 50;
constexpr int kHighestTemperatureLimit = 100;

} // namespace BoardLimits
