/*
 * Keeps the main window's navigation state: the shown group, the page, the view mode and the open
 * channel view with its record and editor. Group and page presses switch pages and leave any
 * channel view. Entering a channel view sets mode 2 for inputs or 3 for outputs, and Home restores
 * mode 1. The static helpers map groups to strip slots and map between view buttons and pages.
 */
#include "session/Navigation.h"

#include "core/DeviceState.h"

namespace orvx {

bool CNavigation::PressGroup(int group) {
  // A group press is refused while an update runs or when the group lies outside 1..kGroups;
  // otherwise it opens the channel page.
  if (m_updateRunning || group < 1 || group > kGroups) return false;
  m_group = group;
  m_view = MainView::Channel;
  LeaveChannelView();
  return true;
}

void CNavigation::PressView(ViewButton button) { ShowPage(ViewOfButton(button)); }

void CNavigation::ShowPage(MainView view) {
  m_view = view;
  LeaveChannelView();
}

void CNavigation::Home() {
  m_viewMode = 1;
  m_view = MainView::Channel;
  LeaveChannelView();
}

bool CNavigation::ClickLamp(bool lampLit) {
  // A lit lamp ignores the click; an unlit one opens the system page. The result tells whether the
  // click was used.
  if (lampLit) return false;
  ShowPage(MainView::System);
  return true;
}

bool CNavigation::EnterInputChannelView(int record, int editorKind) {
  // Inputs take editor kinds 1..4, outputs only 1..2; invalid input leaves the state untouched.
  if (record < 0 || record >= kInputRecords || editorKind < 1 || editorKind > 4) return false;
  m_viewMode = 2;
  m_channelView = ChannelView::Input;
  m_channelViewChannel = record;
  m_channelViewEditor = editorKind;
  return true;
}

bool CNavigation::EnterOutputChannelView(int record, int editorKind) {
  if (record < 0 || record >= kOutputRecords || editorKind < 1 || editorKind > 2) return false;
  m_viewMode = 3;
  m_channelView = ChannelView::Output;
  m_channelViewChannel = record;
  m_channelViewEditor = editorKind;
  return true;
}

std::vector<StripSlot> CNavigation::GroupStrips(int group) {
  std::vector<StripSlot> slots;
  auto add = [&](bool output, int first, int last) {
    for (int r = first; r <= last; ++r) slots.push_back({output, r});
  };
  switch (group) {
    case 1: add(false, 0, 7); break;
    case 2:  // inputs 9..12, then the effect returns beside them
      add(false, 8, 11);
      add(false, kDelayRecord, kReverbRecord);
      break;
    // Group 3 shows only the effect returns; any other number gives no strips.
    case 3: add(false, kDelayRecord, kReverbRecord); break;
    case 4: add(true, 0, kOutputRecords - 1); break;
    default: break;
  }
  return slots;
}

MainView CNavigation::ViewOfButton(ViewButton button) {
  switch (button) {
    case ViewButton::Channel: return MainView::Channel;
    case ViewButton::Matrix: return MainView::Matrix;
    case ViewButton::Mode: return MainView::Mode;
    case ViewButton::System: return MainView::System;
    case ViewButton::Groups: return MainView::Groups;
  }
  // Reached only for a value outside the enum's listed buttons.
  return MainView::Channel;
}

int CNavigation::ButtonOfView(MainView view) {
  switch (view) {
    case MainView::Channel: return static_cast<int>(ViewButton::Channel);
    case MainView::Matrix: return static_cast<int>(ViewButton::Matrix);
    case MainView::Mode: return static_cast<int>(ViewButton::Mode);
    case MainView::System: return static_cast<int>(ViewButton::System);
    case MainView::Groups: return static_cast<int>(ViewButton::Groups);
    // The phantom page has no view button, so it reports -1.
    case MainView::Phantom: return -1;
  }
  return -1;
}

}  // namespace orvx
