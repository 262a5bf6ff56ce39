/*
 * Plays the sequence frame by frame, moving one figure over the stage. runPlayback puts the figure
 * at its start and calls showFrame until a key comes, which goes to handleSettingsKey; unless that
 * ends the playback, the movement starts again while the sequence runs on. Position and sequence
 * carry over between frames in player, while the settings are read from state at every frame.
 */
#include "animation/playback.h"

#include "animation/animation_settings.h"
#include "animation/frame_store.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "store/state.h"

AnimationPlayer player;

namespace {
// A figure of w1 x h1 there would touch or cross the stage's outline.
bool outOfBounds() {
  // With w1 = 48, posX may run from 201 to 552, where the last column is 599, just inside the
  // outline at 600.
  return player.posX <= 200 || player.posX >= 601 - player.w1 || player.posY <= 250 ||
         player.posY >= 551 - player.h1;
}

void moveToStart() {
  player.posX = player.startX;
  player.posY = player.startY;
}

// Ends early on a key, which stays queued for the frame's final poll.
void passPause(int seconds) { keyWaiting(timerMicros() + int64_t{seconds} * 1000000); }

// Picture k's own pause, else framePause; slow motion over both.
void framePause(int k) {
  const AnimationSettings& settings = state.animation;
  int16_t pause = slotTable.picturePause[k] == pauseNone ? settings.framePause : slotTable.picturePause[k];
  if (settings.slowMotion == 1) {
    waitRetrace(30);
  } else if (pause > 0) {
    waitRetrace(pause);
  }
}
}  // namespace

void resetRun() { player.sequence = startOfRun(player.sequence, state.animation.pingPong == 1); }

void restartMovement() {
  player.w1 = slotTable.width[1];
  player.h1 = slotTable.height[1];
  player.startX = static_cast<int16_t>(400 - player.w1);
  player.startY = static_cast<int16_t>(400 - player.h1);
  moveToStart();
}

int showFrame() {
  const AnimationSettings& settings = state.animation;
  player.sequence = stepToNextPicture(player.sequence);
  // Taken before the advance below, so that the pause is that of the picture shown.
  int k = player.sequence.currentFrame;
  player.posX = static_cast<int16_t>(player.posX + slotTable.offsetX[k]);
  // Subtracted because y grows downwards: a positive offset moves the figure up.
  player.posY = static_cast<int16_t>(player.posY - slotTable.offsetY[k]);
  if (outOfBounds()) moveToStart();
  {
    PictureInk ink;
    putBlock(modeReplace, player.posX, player.posY, frameBlock(k));
  }
  player.sequence = advanceAfterFrame(player.sequence, settings.lastPicture, settings.pingPong == 1);
  bool passEnd = passEnded(player.sequence, settings.lastPicture);
  if (passEnd && settings.repeatSeconds > 0) passPause(settings.repeatSeconds);
  framePause(k);
  fillRect(modeReplace, 0, player.posX, player.posY, player.posX + player.w1 - 1, player.posY + player.h1 - 1);
  // Only after the erasing, which needs the position the figure was drawn at.
  if (settings.playOnce == 1 && passEnd) moveToStart();
  return pollKey();
}

void runPlayback() {
  for (;;) {
    restartMovement();
    int key = keyNone;
    while (key == keyNone) key = showFrame();
    if (!handleSettingsKey(key)) return;
  }
}
