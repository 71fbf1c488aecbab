/*
 * Drives a skinned slider through synthetic mouse, key and wheel events and checks its position
 * and the signals it posts, each carrying the id given at construction and the position. SetPos is
 * the outside path and never emits. User input emits SliderMoving while dragging, SliderReleased
 * on release and on every key or wheel notch, and SliderDblClk on a double click. Pixel arithmetic
 * follows the fixture's geometry: 180 pixels of travel for 100 positions, 1.8 pixels each. A
 * separate test checks the thumb is centred across the slot for several widget sizes.
 */
#include "UiTestSupport.h"
#include "ui/SkinSlider.h"

#include <gtest/gtest.h>

namespace orvx {
namespace {

using test::Recorder;

// A vertical fader 40 x 200, painted 20-pixel thumb, range 0..100, no margins: the thumb centre
// is at 10 + 1.8 x position.
class SkinSliderTest : public ::testing::Test {
protected:
  void SetUp() override {
    test::App();
    m_slider.SetVertical(true);
    m_slider.SetPaintedThumbSize(QSize(30, 20));
    m_slider.resize(40, 200);
    m_slider.SetRange(0, 100);
    connect(&m_slider, &CSkinSlider::SliderMoving, m_moving.Slot());
    connect(&m_slider, &CSkinSlider::SliderReleased, m_released.Slot());
    connect(&m_slider, &CSkinSlider::SliderDblClk, m_dblclk.Slot());
  }
  // Forwards to QObject::connect for the slider's (int, int) signals; each Recorder keeps the
  // argument pairs it receives in calls.
  static void connect(CSkinSlider* s, void (CSkinSlider::*signal)(int, int), auto slot) {
    QObject::connect(s, signal, slot);
  }
  QPoint AtY(int y) const { return {20, y}; }

  // 77 is the id every signal of this slider carries as its first argument.
  CSkinSlider m_slider{nullptr, 77};
  Recorder m_moving, m_released, m_dblclk;
};

TEST_F(SkinSliderTest, SetPosClampsAndNeverEmits) {
  m_slider.SetPos(250);
  EXPECT_EQ(m_slider.Pos(), 100);
  m_slider.SetPos(-3);
  EXPECT_EQ(m_slider.Pos(), 0);
  EXPECT_TRUE(m_moving.calls.empty());
  EXPECT_TRUE(m_released.calls.empty());
  // At position 0 the 20-pixel thumb spans rows 0 to 19; QRect::center() gives 9, hence the +1 to
  // reach the centre 10.
  EXPECT_EQ(m_slider.ThumbRect().center().y() + 1, 10);  // 20-pixel rect: centre() rounds down
}

TEST_F(SkinSliderTest, PressNearTheCentreKeepsTheThumbUnderThePointer) {
  m_slider.SetPos(50);  // centre 100
  // 103 lies on the thumb around centre 100, so the press grabs it without moving it and emits
  // nothing.
  test::Press(&m_slider, AtY(103));
  EXPECT_TRUE(m_slider.IsPressed());
  EXPECT_EQ(m_slider.Pos(), 50);
  EXPECT_TRUE(m_moving.calls.empty());
  test::MoveTo(&m_slider, AtY(121));  // 18 pixels further: ten positions
  EXPECT_EQ(m_slider.Pos(), 60);
  ASSERT_EQ(m_moving.calls.size(), 1u);
  EXPECT_EQ(m_moving.calls[0], std::make_pair(77, 60));
  test::Release(&m_slider, AtY(121));
  EXPECT_FALSE(m_slider.IsPressed());
  ASSERT_EQ(m_released.calls.size(), 1u);
  EXPECT_EQ(m_released.calls[0], std::make_pair(77, 60));
}

TEST_F(SkinSliderTest, VerticalPressOutsideTheThumbIsIgnored) {
  m_slider.SetPos(50);
  // At position 50 the thumb spans rows 90 to 109; 140 is off it, so nothing is grabbed and the
  // later release posts nothing.
  test::Press(&m_slider, AtY(140));
  EXPECT_FALSE(m_slider.IsPressed());
  EXPECT_EQ(m_slider.Pos(), 50);
  test::Release(&m_slider, AtY(140));
  EXPECT_TRUE(m_released.calls.empty());
}

TEST_F(SkinSliderTest, HorizontalPressFarFromTheThumbMakesItJump) {
  CSkinSlider slider(nullptr, 5);
  slider.SetPaintedThumbSize(QSize(20, 20));
  slider.resize(200, 30);
  slider.SetRange(0, 100);
  Recorder moving;
  QObject::connect(&slider, &CSkinSlider::SliderMoving, moving.Slot());
  slider.SetPos(50);                      // centre 100
  test::Press(&slider, QPoint(140, 15));  // 40 away: jumps, centre under the pointer
  EXPECT_EQ(slider.Pos(), 72);            // trunc((140 - 10) / 180 x 100)
  ASSERT_EQ(moving.calls.size(), 1u);
  // With the thumb centred under the press, 9 more pixels are 5 positions: 72 + 5 = 77.
  test::MoveTo(&slider, QPoint(149, 15));
  EXPECT_EQ(slider.Pos(), 77);
}

TEST_F(SkinSliderTest, DraggingBeyondTheEndClampsAndPostsNothingWhenUnchanged) {
  m_slider.SetPos(98);  // centre 186
  // At 98 the centre is 10 + 176.4, so the press at 186 grabs the thumb almost at its centre.
  test::Press(&m_slider, AtY(186));
  test::MoveTo(&m_slider, AtY(400));
  EXPECT_EQ(m_slider.Pos(), 100);
  // Clamped at 100, the thumb's last row is the widget's last row, 199.
  EXPECT_EQ(m_slider.ThumbRect().bottom(), 199);
  ASSERT_EQ(m_moving.calls.size(), 1u);
  test::MoveTo(&m_slider, AtY(500));
  // 500 clamps to 100 again and 191 maps to about 100.5, still 100, so neither move emits.
  test::MoveTo(&m_slider, AtY(191));
  EXPECT_EQ(m_moving.calls.size(), 1u);
}

TEST_F(SkinSliderTest, ValuesFromOutsideAreIgnoredWhileTheThumbIsHeld) {
  m_slider.SetPos(50);
  test::Press(&m_slider, AtY(100));
  // While pressed, SetPos is ignored; the same call after release takes effect.
  m_slider.SetPos(10);  // a report arriving mid-drag
  EXPECT_EQ(m_slider.Pos(), 50);
  test::Release(&m_slider, AtY(100));
  m_slider.SetPos(10);
  EXPECT_EQ(m_slider.Pos(), 10);
}

TEST_F(SkinSliderTest, KeysStepAndAlwaysPostReleased) {
  m_slider.SetPos(0);
  // Home at position 0 changes nothing, yet it still posts SliderReleased.
  test::Key(&m_slider, Qt::Key_Home);
  ASSERT_EQ(m_released.calls.size(), 1u);
  EXPECT_EQ(m_released.calls[0], std::make_pair(77, 0));
  test::Key(&m_slider, Qt::Key_PageDown);
  test::Key(&m_slider, Qt::Key_Down);
  test::Key(&m_slider, Qt::Key_Up);
  test::Key(&m_slider, Qt::Key_End);
  ASSERT_EQ(m_released.calls.size(), 5u);
  // PageDown adds 20, Down adds 1 and Up takes 1 away, so Down moves toward the maximum; no key
  // posts SliderMoving.
  EXPECT_EQ(m_released.calls[1].second, 20);
  EXPECT_EQ(m_released.calls[2].second, 21);
  EXPECT_EQ(m_released.calls[3].second, 20);
  EXPECT_EQ(m_released.calls[4].second, 100);
  EXPECT_TRUE(m_moving.calls.empty());
}

TEST_F(SkinSliderTest, WheelNotchMovesTheThumbUpAndPostsReleased) {
  m_slider.SetPos(30);
  // Half of a 120-unit notch posts nothing; the second half completes the notch and moves the
  // thumb up, lowering the position by one, 30 to 29.
  test::Turn(&m_slider, 60);
  EXPECT_TRUE(m_released.calls.empty());
  test::Turn(&m_slider, 60);
  ASSERT_EQ(m_released.calls.size(), 1u);
  EXPECT_EQ(m_slider.Pos(), 29);
  // -240 is two notches the other way: two steps to 31 and two more SliderReleased posts, three in
  // all.
  test::Turn(&m_slider, -240);
  EXPECT_EQ(m_slider.Pos(), 31);
  EXPECT_EQ(m_released.calls.size(), 3u);
}

TEST_F(SkinSliderTest, DoubleClickPostsItsOwnMessageWithoutMoving) {
  m_slider.SetPos(40);
  // Row 20 is far from the thumb around 82, yet the double click moves nothing and posts only
  // SliderDblClk.
  test::DoubleClick(&m_slider, AtY(20));
  ASSERT_EQ(m_dblclk.calls.size(), 1u);
  EXPECT_EQ(m_dblclk.calls[0], std::make_pair(77, 40));
  EXPECT_EQ(m_slider.Pos(), 40);
}

TEST_F(SkinSliderTest, DisabledSliderIgnoresMouseAndKeys) {
  m_slider.SetPos(50);
  m_slider.Enable(false);
  test::Press(&m_slider, AtY(100));
  test::Key(&m_slider, Qt::Key_End);
  EXPECT_FALSE(m_slider.IsPressed());
  EXPECT_EQ(m_slider.Pos(), 50);
  EXPECT_TRUE(m_released.calls.empty());
}

TEST_F(SkinSliderTest, AlternativeThumbFollowsTheThumbMode) {
  m_slider.SetPos(50);
  EXPECT_FALSE(m_slider.AlternativeThumbShown());
  // The alternative thumb shows while the thumb is pressed.
  test::Press(&m_slider, AtY(100));
  EXPECT_TRUE(m_slider.AlternativeThumbShown());
  test::Release(&m_slider, AtY(100));
  // In thumb mode 2 it shows when the position equals the reference position and goes away one
  // step off it.
  m_slider.SetThumbMode(2);
  m_slider.SetReferencePos(50);
  EXPECT_TRUE(m_slider.AlternativeThumbShown());
  m_slider.SetPos(51);
  EXPECT_FALSE(m_slider.AlternativeThumbShown());
}

TEST_F(SkinSliderTest, MissingBitmapsLeaveNothingHalfLoaded) {
  // An image that cannot be loaded makes the setter return false and leaves the label, the size
  // and the painted thumb as they were.
  EXPECT_FALSE(m_slider.SetChannelBitmaps("no_such_image", ""));
  EXPECT_FALSE(m_slider.LabelDrawn());
  EXPECT_EQ(m_slider.size(), QSize(40, 200));
  EXPECT_FALSE(m_slider.SetThumbBitmaps("no_such_image"));
  EXPECT_EQ(m_slider.ThumbRect().height(), 20);  // still the painted thumb
}

TEST(SkinSliderCapTest, TheCapSitsOnTheSlotsCentreLine) {
  struct Case {
    bool vertical;
    QSize size;
    int capAcross;
  };
  // Cases cover even and odd widths, a cap wider than the widget (24 wide, cap 30) and both
  // orientations; capAcross is the painted thumb's size across the slot.
  for (const Case& c : {Case{true, {40, 200}, 30}, Case{true, {41, 200}, 30}, Case{true, {44, 200}, 36},
                        Case{true, {24, 200}, 30}, Case{false, {200, 28}, 15}, Case{false, {200, 27}, 20}}) {
    CSkinSlider slider;
    slider.SetVertical(c.vertical);
    slider.SetPaintedThumbSize(QSize(c.capAcross, 20));
    slider.resize(c.size);
    slider.SetPos(37);
    // Converting to QRectF takes the exact centre without QRect::center()'s rounding down, so odd
    // sizes compare exactly with the slot's centre.
    const QPointF cap = QRectF(slider.ThumbRect()).center();
    const QPointF slot = slider.SlotRect().center();
    if (c.vertical) {
      EXPECT_DOUBLE_EQ(cap.x(), slot.x()) << c.size.width() << " wide, cap " << c.capAcross;
    } else {
      EXPECT_DOUBLE_EQ(cap.y(), slot.y()) << c.size.height() << " high, cap " << c.capAcross;
    }
  }
}

}  // namespace
}  // namespace orvx
