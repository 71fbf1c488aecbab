/*
 * Checks the navigation state a CNavigation object keeps: the strip group shown, the main view, a
 * view-mode number and whether an input or output channel view is open. Each test drives it only
 * through group and view presses, the lamp click, Home and the two channel-view entries, then
 * reads the getters. The static maps from view to button and from group to strips are checked on
 * their own.
 */
#include <gtest/gtest.h>

#include "session/Navigation.h"

namespace orvx {
namespace {

// A fresh object is where every other test starts: group 1, the channel view, view mode 2 and no
// channel view open.
TEST(NavigationTest, StartsOnGroupOneChannelView) {
  CNavigation nav;
  EXPECT_EQ(nav.Group(), 1);
  EXPECT_EQ(nav.View(), MainView::Channel);
  EXPECT_EQ(nav.ViewMode(), 2);
  EXPECT_EQ(nav.ChannelViewKind(), ChannelView::None);
}

TEST(NavigationTest, ViewButtonsSelectTheirViews) {
  const std::pair<ViewButton, MainView> cases[] = {{ViewButton::Channel, MainView::Channel},
                                                   {ViewButton::Matrix, MainView::Matrix},
                                                   {ViewButton::Mode, MainView::Mode},
                                                   {ViewButton::System, MainView::System},
                                                   {ViewButton::Groups, MainView::Groups}};
  // Each case builds its own object so one button's view cannot leak into the next. Pressing group
  // 4 first shows that a view button leaves the group alone. ButtonOfView gives back the button's
  // enum value, and Phantom, which has no button here, gives -1.
  for (auto [button, view] : cases) {
    CNavigation nav;
    nav.PressGroup(4);
    nav.PressView(button);
    EXPECT_EQ(nav.View(), view);
    EXPECT_EQ(nav.Group(), 4) << "a view button keeps the strip group";
    EXPECT_EQ(CNavigation::ButtonOfView(view), static_cast<int>(button));
  }
  EXPECT_EQ(CNavigation::ButtonOfView(MainView::Phantom), -1);
}

TEST(NavigationTest, GroupButtonReturnsToChannelViewUnlessUpdating) {
  CNavigation nav;
  nav.PressView(ViewButton::Matrix);
  EXPECT_TRUE(nav.PressGroup(2));
  EXPECT_EQ(nav.Group(), 2);
  EXPECT_EQ(nav.View(), MainView::Channel);

  nav.PressView(ViewButton::System);
  // While an update runs, PressGroup returns false and changes neither the group nor the view.
  // Once it stops, groups 0 and 5 are still refused and group 4 is accepted.
  nav.SetUpdateRunning(true);
  EXPECT_FALSE(nav.PressGroup(4));
  EXPECT_EQ(nav.Group(), 2);
  EXPECT_EQ(nav.View(), MainView::System);

  nav.SetUpdateRunning(false);
  EXPECT_FALSE(nav.PressGroup(0));
  EXPECT_FALSE(nav.PressGroup(5));
  EXPECT_TRUE(nav.PressGroup(4));
}

TEST(NavigationTest, LampOpensSystemOnlyWhenDark) {
  CNavigation nav;
  // A lit lamp (true) does nothing and returns false. Only a dark lamp switches to the System
  // view.
  EXPECT_FALSE(nav.ClickLamp(true));
  EXPECT_EQ(nav.View(), MainView::Channel);
  EXPECT_TRUE(nav.ClickLamp(false));
  EXPECT_EQ(nav.View(), MainView::System);
}

TEST(NavigationTest, ChannelViewsSetViewModeAndAreLeftByNavigation) {
  CNavigation nav;
  // An input channel view keeps view mode 2 while an output one sets 3, and Home clears the
  // channel view and sets mode 1. Every refused entry below leaves no channel view open.
  ASSERT_TRUE(nav.EnterInputChannelView(3, 2));
  EXPECT_EQ(nav.ViewMode(), 2);
  EXPECT_EQ(nav.ChannelViewKind(), ChannelView::Input);
  EXPECT_EQ(nav.ChannelViewChannel(), 3);
  EXPECT_EQ(nav.ChannelViewEditor(), 2);
  nav.PressGroup(1);
  EXPECT_EQ(nav.ChannelViewKind(), ChannelView::None);

  ASSERT_TRUE(nav.EnterOutputChannelView(7, 1));
  EXPECT_EQ(nav.ViewMode(), 3);
  nav.Home();
  EXPECT_EQ(nav.ChannelViewKind(), ChannelView::None);
  EXPECT_EQ(nav.ViewMode(), 1);
  EXPECT_EQ(nav.View(), MainView::Channel);

  EXPECT_FALSE(nav.EnterInputChannelView(18, 1));
  EXPECT_FALSE(nav.EnterInputChannelView(0, 5));
  EXPECT_FALSE(nav.EnterOutputChannelView(8, 1));
  EXPECT_FALSE(nav.EnterOutputChannelView(0, 3));
  EXPECT_EQ(nav.ChannelViewKind(), ChannelView::None);
}

TEST(NavigationTest, GroupStripsMatchTheirRecords) {
  // Group 1 gives slots 0-7 and group 2 gives 8-11 followed by 16 and 17. Group 3 gives only 16
  // and 17, group 4 gives slots 0-7 flagged true, and group 5 gives nothing.
  auto strips = CNavigation::GroupStrips(1);
  ASSERT_EQ(strips.size(), 8u);
  EXPECT_EQ(strips.front(), (StripSlot{false, 0}));
  EXPECT_EQ(strips.back(), (StripSlot{false, 7}));
  strips = CNavigation::GroupStrips(2);
  EXPECT_EQ(strips,
            (std::vector<StripSlot>{{false, 8}, {false, 9}, {false, 10}, {false, 11}, {false, 16}, {false, 17}}))
      << "the effect returns stand beside inputs 9-12, where a key leads to them";
  EXPECT_EQ(CNavigation::GroupStrips(3), (std::vector<StripSlot>{{false, 16}, {false, 17}}));
  strips = CNavigation::GroupStrips(4);
  ASSERT_EQ(strips.size(), 8u);
  EXPECT_EQ(strips.front(), (StripSlot{true, 0}));
  EXPECT_EQ(strips.back(), (StripSlot{true, 7}));
  EXPECT_TRUE(CNavigation::GroupStrips(5).empty());
}

}  // namespace
}  // namespace orvx
