// Figures the career screens need to set up a mission.
#pragma once

// The mission length in whole star days for a kill quota at a level:
// quota ^ 0.9339 * (1.6 - 0.02 * level), rounded.
int MissionDays(int killQuota, int level);
