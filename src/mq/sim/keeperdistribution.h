// The goalkeeper with the ball in his hands and at a goal kick: he chooses a free team-mate (the marker
// figure shows the target), waits, builds up power and throws or kicks the ball out; at a goal kick he
// places the ball, walks back and runs at it. Also the release states that hand the ball back to open
// play, the back-pass states that give the opponents an indirect free kick, and the small states that
// only hold, let go or reset him. An outfield player who takes a goal kick for a side with nobody in
// goal runs back to his place after his kick. The marker's Frame tells these states whether they have begun:
// 13 while a target is being chosen, 12 during the goal kick's run-up.
#pragma once

#include <cstdint>

void PS_KeeperDistribute(int16_t figure);
void PS_KeeperThrow(int16_t figure);
void PS_KeeperKick(int16_t figure);
void PS_KeeperGoalKickAim(int16_t figure);
void PS_KeeperGoalKickPlace(int16_t figure);
void PS_KeeperGoalKickRunUp(int16_t figure);
void PS_KeeperPlayOn(int16_t figure);
void PS_KeeperReleaseHigh(int16_t figure);
void PS_KeeperBackPassA(int16_t figure);
void PS_KeeperBackPassB(int16_t figure);
void PS_KeeperBackPassC(int16_t figure);
void PS_KeeperHoldPose(int16_t figure);
void PS_KeeperLetGo(int16_t figure);
void PS_KeeperResetA(int16_t figure);
void PS_KeeperResetB(int16_t figure);
void PS_KeeperClip101(int16_t figure);
void PS_KeeperClip102(int16_t figure);
