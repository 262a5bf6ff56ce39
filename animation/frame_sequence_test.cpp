/*
 * Checks the picture order on a bare FrameSequence and on the global player after keys have gone
 * through handleSettingsKey. framesShown repeats the sequence steps of a frame without screen or
 * pauses and writes the order as text. It moves on the sequence it is given, so a second call
 * continues where the first one stopped.
 */
#include "animation/frame_sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "animation/animation_settings.h"
#include "animation/playback.h"
#include "store/state.h"

namespace {
// The pictures of the next `frames` frames in one line, as the frame loop
// advances the sequence (on to each frame's picture, then the turn or restart
// at the ends), a bar where a pass ends.
std::string framesShown(FrameSequence& sequence, int lastPicture, bool pingPong, int frames) {
  std::string line;
  for (int i = 0; i < frames; ++i) {
    sequence = stepToNextPicture(sequence);
    line += std::to_string(sequence.currentFrame);
    sequence = advanceAfterFrame(sequence, lastPicture, pingPong);
    // The last picture gets no separator, so a pass that ends exactly there shows no bar, as in
    // the forward case of 12 frames.
    if (i + 1 < frames) line += passEnded(sequence, lastPicture) ? " | " : " ";
  }
  return line;
}

// Moves the live player on, with the length and order that showFrame reads from state.
std::string playerFramesShown(int frames) {
  return framesShown(player.sequence, state.animation.lastPicture, state.animation.pingPong == 1, frames);
}

struct OrderCase {
  int lastPicture;
  bool pingPong;
  int frames;
  const char* shown;
};

TEST(FrameSequence, OrderFromTheStartOfARun) {
  // In ping-pong the first frame is a pass of its own: 1 frame and 4 passes of 4 pictures make the
  // 17 frames of the second case.
  const OrderCase cases[] = {
      {4, false, 12, "1 2 3 4 | 1 2 3 4 | 1 2 3 4"},
      {4, true, 17, "1 | 1 2 3 4 | 4 3 2 1 | 1 2 3 4 | 4 3 2 1"},
      {2, true, 9, "1 | 1 2 | 2 1 | 1 2 | 2 1"},
      {1, false, 4, "1 | 1 | 1 | 1"},
      {1, true, 5, "1 | 1 | 1 | 1 | 1"},
      {10, false, 11, "1 2 3 4 5 6 7 8 9 10 | 1"},
  };
  for (const OrderCase& c : cases) {
    FrameSequence sequence = startOfRun({}, c.pingPong);
    EXPECT_EQ(framesShown(sequence, c.lastPicture, c.pingPong, c.frames), c.shown)
        << "lastPicture " << c.lastPicture << (c.pingPong ? " ping-pong" : " forward");
  }
}

// The sequence's state right after a frame marks the pass end for the pass pause.
TEST(FrameSequence, PassEndsAtZeroAndPastTheLastPicture) {
  FrameSequence sequence = startOfRun({}, true);
  // The text is dropped; the call serves to move the sequence past its one-frame opening pass.
  framesShown(sequence, 3, true, 1);
  EXPECT_EQ(sequence.currentFrame, 0);
  // Shows 1 2 3 and turns at picture 3, which leaves currentFrame at 4.
  framesShown(sequence, 3, true, 3);
  EXPECT_EQ(sequence.currentFrame, 4);
  EXPECT_EQ(sequence.frameStep, -1);
  EXPECT_TRUE(passEnded(sequence, 3));
}

class SequenceKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    resetState();
    state.animation.lastPicture = 4;
    offsetTarget = 1;
    // The player keeps its sequence from test to test. This comes after resetState because it
    // reads pingPong.
    resetRun();
  }
};

TEST_F(SequenceKeys, AStartsForwardAgainWithPictureOne) {
  state.animation.pingPong = 1;
  resetRun();
  // Stops at picture 3 on the way back, with frameStep -1, so the key below must also restore the
  // forward step.
  EXPECT_EQ(playerFramesShown(7), "1 | 1 2 3 4 | 4 3");
  ASSERT_TRUE(handleSettingsKey('a'));
  EXPECT_EQ(state.animation.pingPong, 0);
  EXPECT_EQ(playerFramesShown(6), "1 2 3 4 | 1 2");
}

TEST_F(SequenceKeys, AStartsPingPongAgainWithPictureOneTwice) {
  // Stops in the middle of a pass; without a restart the next picture would be 3.
  EXPECT_EQ(playerFramesShown(2), "1 2");
  ASSERT_TRUE(handleSettingsKey('A'));
  EXPECT_EQ(state.animation.pingPong, 1);
  EXPECT_EQ(playerFramesShown(4), "1 | 1 2 3");
}

TEST_F(SequenceKeys, OtherKeysLeaveTheSequenceWhereItWas) {
  EXPECT_EQ(playerFramesShown(2), "1 2");
  // F and O do change settings, the blank and x none; neither kind may restart the order.
  for (int key : {' ', 'F', 'x', 'O'}) ASSERT_TRUE(handleSettingsKey(key));
  EXPECT_EQ(playerFramesShown(3), "3 4 | 1");
  state.animation.pingPong = 1;
  resetRun();
  // Ends just after the turn, so the next call shows whether the backward direction survives a
  // key.
  EXPECT_EQ(playerFramesShown(6), "1 | 1 2 3 4 | 4");
  ASSERT_TRUE(handleSettingsKey(' '));
  EXPECT_EQ(playerFramesShown(4), "3 2 1 | 1");
}
}  // namespace
