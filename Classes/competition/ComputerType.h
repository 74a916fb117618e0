// The kind of competition a screen shared by both competitions works for (the season set-up,
// the line-up before a match): the world championship or the league.
#pragma once

enum class ComputerType : int {
  Championship = 1,
  League = 2,
};
