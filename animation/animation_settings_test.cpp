/*
 * Checks how single keys change the settings, by calling handleSettingsKey without the playback
 * loop. The fixture resets the shared state before each test, and walk collects a setting's values
 * over a row of presses into one string, so that steps and wraps can be compared in one go. The
 * cases cover the general settings, the offsets and pauses for one picture or all, and keys that
 * leave the values as they are.
 */
#include "animation/animation_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "platform/text.h"
#include "store/state.h"

namespace {
class SettingsKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    resetState();
    state.animation.lastPicture = 3;
    // offsetTarget lies outside state and is set by hand, since an earlier test may have left it
    // at 3 or 11.
    offsetTarget = 1;
  }

  // The values one setting takes under `presses` presses of a key.
  static std::string walk(int16_t& field, int key, int presses) {
    // The starting value comes first, so n presses give n + 1 values.
    std::string values = std::to_string(field);
    for (int i = 0; i < presses; ++i) {
      EXPECT_TRUE(handleSettingsKey(key));
      values += joined({" ", std::to_string(field)});
    }
    return values;
  }
};

TEST_F(SettingsKeys, FramePauseStepsAndWrapsBothWays) {
  int16_t& pause = state.animation.framePause;
  pause = 0;
  // Ten presses by 1, six by 5, then the wrap to 0 and one more step make 18.
  EXPECT_EQ(walk(pause, 'F', 18), "0 1 2 3 4 5 6 7 8 9 10 15 20 25 30 35 40 0 1");
  pause = 0;
  // The lower-case key also checks that upperKey is applied.
  EXPECT_EQ(walk(pause, 'p', 18), "0 40 35 30 25 20 15 10 9 8 7 6 5 4 3 2 1 0 40");
}

TEST_F(SettingsKeys, RepeatSecondsWrapsBetweenTenAndZero) {
  int16_t& seconds = state.animation.repeatSeconds;
  EXPECT_EQ(walk(seconds, 'Z', 12), "0 1 2 3 4 5 6 7 8 9 10 0 1");
  // Goes on from the 1 that the walk before ended on.
  EXPECT_EQ(walk(seconds, 't', 3), "1 0 10 9");
}

TEST_F(SettingsKeys, FlagsToggle) {
  struct FlagKey {
    int key;
    int16_t AnimationSettings::*flag;
  };
  for (FlagKey f : {FlagKey{'A', &AnimationSettings::pingPong}, FlagKey{'o', &AnimationSettings::animationGrid},
                    FlagKey{'S', &AnimationSettings::slowMotion}, FlagKey{'e', &AnimationSettings::playOnce}}) {
    EXPECT_EQ(walk(state.animation.*f.flag, f.key, 2), "0 1 0") << static_cast<char>(f.key);
    EXPECT_EQ(state.animation.framePause, 4);
  }
}

TEST_F(SettingsKeys, OffsetsWrapAtFortyEightOnTheChosenPictureOnly) {
  // The function key codes follow one another, so this is F3.
  ASSERT_TRUE(handleSettingsKey(keyF1 + 2));
  ASSERT_EQ(offsetTarget, 3);
  slotTable.offsetX[3] = 47;
  EXPECT_EQ(walk(slotTable.offsetX[3], keyRight, 3), "47 48 -48 -47");
  slotTable.offsetX[3] = -47;
  EXPECT_EQ(walk(slotTable.offsetX[3], keyLeft, 3), "-47 -48 48 47");
  slotTable.offsetY[3] = 47;
  EXPECT_EQ(walk(slotTable.offsetY[3], keyUp, 3), "47 48 -48 -47");
  slotTable.offsetY[3] = -47;
  EXPECT_EQ(walk(slotTable.offsetY[3], keyDown, 3), "-47 -48 48 47");
  // Index 11 is the common value, which a change to one picture must not touch.
  for (int k : {1, 2, 4, 10, 11}) {
    EXPECT_EQ(slotTable.offsetX[k], 0) << k;
    EXPECT_EQ(slotTable.offsetY[k], 0) << k;
  }
}

TEST_F(SettingsKeys, AllPicturesTakeTheSteppedCommonValue) {
  // Ten different values, -17 to 10, so that stepping each by itself would not give 6 everywhere.
  for (int k = 1; k <= 10; ++k) slotTable.offsetX[k] = static_cast<int16_t>(k * 3 - 20);
  slotTable.offsetX[11] = 5;
  slotTable.offsetY[4] = 7;
  ASSERT_TRUE(handleSettingsKey(keyF11));
  ASSERT_TRUE(handleSettingsKey(keyRight));
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(slotTable.offsetX[k], 6) << k;
  EXPECT_EQ(slotTable.offsetY[4], 7);
  ASSERT_TRUE(handleSettingsKey(keyF1 + 2));
  EXPECT_EQ(offsetTarget, 3);
  EXPECT_EQ(slotTable.offsetX[offsetTarget], 6);
}

TEST_F(SettingsKeys, TheCommonValueAloneDecidesTheWrap) {
  slotTable.offsetY[11] = -48;
  slotTable.offsetY[2] = 10;
  ASSERT_TRUE(handleSettingsKey(keyF11));
  ASSERT_TRUE(handleSettingsKey(keyDown));
  // Stepping picture 2 on its own would give 9; it takes the common 48 instead.
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(slotTable.offsetY[k], 48) << k;
}

// -1 is none: below 0 and above 40, reached by wrapping either way.
TEST_F(SettingsKeys, PicturePauseStepsThroughNoneAndWraps) {
  int16_t& pause = slotTable.picturePause[1];
  EXPECT_EQ(walk(pause, 'K', 19), "-1 0 1 2 3 4 5 6 7 8 9 10 15 20 25 30 35 40 -1 0");
  pause = pauseNone;
  EXPECT_EQ(walk(pause, 'j', 19), "-1 40 35 30 25 20 15 10 9 8 7 6 5 4 3 2 1 0 -1 40");
  for (int k = 2; k <= 11; ++k) EXPECT_EQ(slotTable.picturePause[k], pauseNone) << k;
  EXPECT_EQ(state.animation.framePause, 4);
}

TEST_F(SettingsKeys, PicturePauseForAllPicturesReplacesTheirOwn) {
  slotTable.picturePause[2] = 25;
  slotTable.picturePause[11] = 40;
  ASSERT_TRUE(handleSettingsKey(keyF11));
  ASSERT_TRUE(handleSettingsKey('k'));
  // The common 40 steps up to none, and picture 2 loses its 25.
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(slotTable.picturePause[k], pauseNone) << k;
  ASSERT_TRUE(handleSettingsKey('K'));
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(slotTable.picturePause[k], 0) << k;
}

TEST_F(SettingsKeys, OnlyEscLeaves) {
  AnimationSettings before = state.animation;
  for (int key : {keySpace, keyEnter, int{'x'}, int{'q'}, keyF12, keyHome}) EXPECT_TRUE(handleSettingsKey(key)) << key;
  EXPECT_EQ(state.animation.framePause, before.framePause);
  EXPECT_EQ(state.animation.repeatSeconds, before.repeatSeconds);
  EXPECT_EQ(offsetTarget, 1);
  EXPECT_FALSE(handleSettingsKey(keyEsc));
}
}  // namespace
