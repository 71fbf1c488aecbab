/*
 * Exercises a level-meter widget whose columns store clamped values on SetValue but repaint only
 * when AdvanceFrame finds a change in what would be drawn. Each test works on one 20 by 210 meter
 * with a single column 200 pixels high. Tests count repaint requests around AdvanceFrame calls,
 * and the colour checks grab the widget into an image and read pixels at x 10, inside the column.
 */
#include "UiTestSupport.h"
#include "ui/LevelGraph.h"

#include <QImage>

#include <gtest/gtest.h>

namespace orvx {
namespace {

class LevelGraphTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_meter.resize(20, 210);
    m_meter.SetColumnCount(1);
    m_meter.SetPlotMargins(10, 0);  // column 200 high, from y 10 to 210
    // One frame is advanced here, so the tests take their repaint baseline after the setup changes
    // have had their frame.
    m_meter.AdvanceFrame(CLevelGraph::kFrameMs);
  }
  CLevelGraph m_meter;
};

TEST_F(LevelGraphTest, ValuesAreStoredClampedAndPaintedOnlyOnTheNextChangedFrame) {
  const int before = m_meter.RepaintRequests();
  m_meter.SetValue(0, 80.0);
  // 80 is past the top of the 0..50 range, so it is stored as 50.
  EXPECT_DOUBLE_EQ(m_meter.Value(0), 50.0);
  EXPECT_TRUE(m_meter.IsDirty());
  EXPECT_EQ(m_meter.RepaintRequests(), before);  // storing never paints
  m_meter.AdvanceFrame(CLevelGraph::kFrameMs);
  EXPECT_EQ(m_meter.RepaintRequests(), before + 1);
  m_meter.SetValue(0, 50.0);  // same value again: nothing to do
  m_meter.AdvanceFrame(CLevelGraph::kFrameMs);
  EXPECT_EQ(m_meter.RepaintRequests(), before + 1);
  m_meter.SetValue(3, 10.0);  // a column index past the shown ones is still safe
  m_meter.SetValue(12, 10.0);
  // An index with no column reads back as 0, not as the value just set.
  EXPECT_DOUBLE_EQ(m_meter.Value(12), 0.0);
}

TEST_F(LevelGraphTest, PeakFallsFrameByFrameAndAsksForFramesUntilItRests) {
  m_meter.SetValue(0, 40.0);
  // Dropping to 0 right after 40 leaves the peak at 40 for AdvanceFrame to lower over time; its
  // bool result says whether another frame is still wanted.
  m_meter.SetValue(0, 0.0);
  EXPECT_TRUE(m_meter.AdvanceFrame(2000)) << "still falling";
  EXPECT_LT(m_meter.Peak(0), 40.0);
  const int requests = m_meter.RepaintRequests();
  EXPECT_FALSE(m_meter.AdvanceFrame(5000)) << "at rest on the bar";
  EXPECT_DOUBLE_EQ(m_meter.Peak(0), 0.0);
  // Only the frame that brings the peak to rest is painted; later frames with nothing moving
  // return false and paint nothing.
  EXPECT_EQ(m_meter.RepaintRequests(), requests + 1);
  EXPECT_FALSE(m_meter.AdvanceFrame(1000));
  EXPECT_EQ(m_meter.RepaintRequests(), requests + 1) << "nothing moved, nothing to paint";
}

TEST_F(LevelGraphTest, OnlyAChangeOfWhatIsDrawnAsksForARepaint) {
  // 200 pixels for 0..50: 4 pixels a unit.
  m_meter.SetValue(0, 25.0);
  m_meter.AdvanceFrame(CLevelGraph::kFrameMs);
  const int requests = m_meter.RepaintRequests();
  m_meter.SetValue(0, 25.1);  // 100.4 pixels: still 100
  EXPECT_FALSE(m_meter.IsDirty());
  m_meter.AdvanceFrame(CLevelGraph::kFrameMs);
  EXPECT_EQ(m_meter.RepaintRequests(), requests);
  m_meter.SetValue(0, 25.3);  // 101 pixels
  EXPECT_TRUE(m_meter.IsDirty());
  m_meter.AdvanceFrame(CLevelGraph::kFrameMs);
  EXPECT_EQ(m_meter.RepaintRequests(), requests + 1);
  m_meter.SetStyle(0, CLevelGraph::DbScale);  // not a level, but drawn differently
  m_meter.AdvanceFrame(CLevelGraph::kFrameMs);
  EXPECT_EQ(m_meter.RepaintRequests(), requests + 2);
}

TEST_F(LevelGraphTest, FullBarLightsAllZonesAndFortyPercentOnlyTheFirst) {
  m_meter.SetPeakHold(false);
  auto lit = [&](int fromBottom) {
    const QImage image = m_meter.grab().toImage();
    // The column ends at y 210, so row 209 is its bottom pixel and fromBottom counts upward from
    // there.
    return image.pixelColor(10, 210 - 1 - fromBottom);
  };
  m_meter.SetValue(0, 50.0);
  EXPECT_EQ(lit(10), QColor(219, 254, 36));
  EXPECT_EQ(lit(100), QColor(255, 176, 35));
  EXPECT_EQ(lit(190), QColor(255, 35, 35));
  m_meter.SetValue(0, 20.0);  // 40 %: 80 pixels, all in zone 1
  EXPECT_EQ(lit(78), QColor(219, 254, 36));
  // Row 82 lies above the 80 lit rows, so it shows zone 1's unlit colour; rows 100 and 190 show
  // the unlit colours of the higher zones.
  EXPECT_EQ(lit(82), QColor(61, 73, 1));
  EXPECT_EQ(lit(100), QColor(72, 48, 0));
  EXPECT_EQ(lit(190), QColor(72, 0, 1));
}

TEST_F(LevelGraphTest, AHangingColumnIsEmptyAtItsMinimumAndGrowsDownFromTheTop) {
  // A gain-reduction meter: 0 dB of reduction lights nothing; 10 of 50 lights the top 40 pixels.
  m_meter.SetPeakHold(false);
  m_meter.SetHanging(0, true);
  auto pixel = [&](int fromTop) { return m_meter.grab().toImage().pixelColor(10, 10 + fromTop); };
  const QColor lit(255, 176, 35), unlit(72, 48, 0);
  m_meter.SetValue(0, 0.0);
  for (int y : {0, 100, 199}) EXPECT_EQ(pixel(y), unlit) << y;
  m_meter.SetValue(0, 10.0);
  EXPECT_EQ(pixel(0), lit);
  EXPECT_EQ(pixel(38), lit);
  // 10 of 50 is 40 of 200 pixels counted down from y 10, so row 38 is lit and row 42, past row 39,
  // is not.
  EXPECT_EQ(pixel(42), unlit);
  EXPECT_EQ(pixel(199), unlit) << "the bottom stays dark";
}

}  // namespace
}  // namespace orvx
