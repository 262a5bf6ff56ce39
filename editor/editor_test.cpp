/*
 * Runs the whole editor on queued keys and checks where the cursor ends up in state. Each queue
 * closes with ESC, since runEditor returns on no other key.
 */
#include "editor/editor.h"

#include <gtest/gtest.h>

#include "editor/editor_state.h"
#include "editor/picture_test_support.h"

namespace {
using namespace testpicture;

TEST(EditorCursor, EndGoesToTheCentreWithHalvesToEven) {
  struct Case {
    int w, h, col, row;
  };
  // Width 5 gives 2.5 and goes to 2, width 7 gives 3.5 and goes to 4.
  for (Case c : {Case{48, 48, 24, 24}, Case{5, 7, 2, 4}, Case{7, 5, 4, 2}, Case{1, 1, 0, 0}, Case{3, 9, 2, 4},
                 Case{11, 2, 6, 1}}) {
    EXPECT_EQ(centreOf(c.w), c.col);
    usePicture(1, c.w, c.h);
    queueKeys({keyRight, keyEnd, keyEsc});
    runEditor();
    EXPECT_EQ(state.cursorX, c.col) << c.w << " x " << c.h;
    EXPECT_EQ(state.cursorY, c.row) << c.w << " x " << c.h;
  }
}

TEST(EditorCursor, MovesWrapAroundOnEverySize) {
  struct Case {
    int w, h;
  };
  for (Case c : {Case{48, 48}, Case{5, 7}, Case{1, 1}}) {
    usePicture(1, c.w, c.h);
    queueKeys({keyLeft, keyUp, keyEsc});
    runEditor();
    EXPECT_EQ(state.cursorX, c.w - 1);
    EXPECT_EQ(state.cursorY, c.h - 1);
    usePicture(1, c.w, c.h);
    // RIGHT and DOWN start from the last column and row here, so they must wrap back to 0.
    queueKeys({keyLeft, keyUp, keyRight, keyDown, keyEsc});
    runEditor();
    EXPECT_EQ(state.cursorX, 0);
    EXPECT_EQ(state.cursorY, 0);
  }
}
}  // namespace
