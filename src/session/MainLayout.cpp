/*
 * Derives every place in the main window from the client size. Everything is measured in the strip
 * width W, or in the header unit on a narrow window. Header controls sit in columns of W beside
 * fixed pixel offsets; strips and editors stand below kStripTop. FitStripLayout stretches or
 * squeezes one strip's widgets to the strip height actually given. All functions are pure and keep
 * no state.
 */
#include "session/MainLayout.h"

#include <algorithm>

namespace orvx {

namespace {
constexpr int kViewButtonTop = 120;
constexpr int kViewButtonHeight = 50;
constexpr int kGroupButtonTop = 5;
constexpr int kGroupButtonSize[2] = {100, 60};
constexpr int kGroupLabelTop = 65;
constexpr int kGroupLabelSize[2] = {100, 24};
constexpr int kGroupKeySize = 26;
// The y positions of the two rows of group keys.
constexpr int kGroupKeyRows[2] = {132, 160};
constexpr int kRightKeyWidth = 110;  ///< Menu and the language key; the progress bar ends with them

/// Half-strip offsets are computed on doubled values so 1.5W truncates once.
int OneAndAHalf(int w) { return w * 3 / 2; }
// Example: w 150 gives 975.
int SixAndAHalf(int w) { return w * 13 / 2; }
/// The status lamp and text at 6.5W + 10, or further left on a narrow header so they clear the
/// history keys (which start at 8W - 84).
int StatusLeft(int w) { return std::min(SixAndAHalf(w) + 10, 8 * w + 16 - 100 - 100); }
}  // namespace

// Example: a 1920-pixel client gives 182; a 1366-pixel client gives 130, raised to 150.
int CMainLayout::StripWidth(int clientWidth) { return std::max(clientWidth * 2 / 21, kMinStripWidth); }

// Example: 1080 gives 860; 700 gives exactly kMinStripHeight.
int CMainLayout::StripHeight(int clientHeight) { return std::max(clientHeight - 220, kMinStripHeight); }

int CMainLayout::HeaderUnit(int clientWidth) {
  // The menu key ends at 8U + 16 + 110; it stays inside the window down to about 900 pixels.
  constexpr int kRightKeys = 16 + 110 + 4;
  // Example: 1366 gives min(150, 154) = 150; 1000 gives 108; 800 gives 83, raised to
  // kMinHeaderUnit.
  return std::max(std::min(StripWidth(clientWidth), (clientWidth - kRightKeys) / 8), kMinHeaderUnit);
}

StripLayout FitStripLayout(const StripLayout& natural, int height) {
  // A positive lack means the strip is shorter than its natural layout by that many pixels.
  const int naturalBottom = natural.nameTop + natural.nameHeight + kStripBottomMargin;
  const int lack = naturalBottom - height;
  StripLayout fit = natural;
  const bool figureUnder = natural.levelTop > natural.faderTop;  // moves with the fader's foot
  // lack is zero or negative here, so subtracting it lengthens the fader and lowers everything
  // under its foot.
  if (lack <= 0) {
    // A tall strip: the fader takes all of it.
    fit.faderHeight -= lack;
    fit.muteTop -= lack;
    fit.nameTop -= lack;
    if (figureUnder) fit.levelTop -= lack;
    return fit;
  }
  // Example: nameHeight 60, eqGive 30, lack 50 gives 20 from the name, 30 from the EQ and 0 from
  // the fader.
  const int fromName = std::min(lack, natural.nameHeight - 40);
  const int fromEq = std::clamp(lack - fromName, 0, natural.eqGive);
  // Lack left over once the fader reaches kMinFaderHeight is not absorbed, and the keys run past
  // the strip.
  const int fromFader = std::clamp(lack - fromName - fromEq, 0, natural.faderHeight - kMinFaderHeight);
  fit.nameHeight -= fromName;
  fit.eqGiven = fromEq;
  fit.faderTop -= fromEq;
  // The figure always rises with the fader's top; when it sits under the fader it also rises with
  // the fader's shortening.
  fit.levelTop -= fromEq;
  fit.faderHeight -= fromFader;
  fit.muteTop -= fromEq + fromFader;
  fit.nameTop -= fromEq + fromFader;
  if (figureUnder) fit.levelTop -= fromFader;
  return fit;
}

LayoutRect CMainLayout::ControlRect(MainControl control, int w) {
  // The header's group keys and channel boxes are placed from 1.5W.
  const int left = OneAndAHalf(w);
  switch (control) {
    case MainControl::ViewChannel: return {0, kViewButtonTop, w, kViewButtonHeight};
    case MainControl::ViewMatrix: return {w, kViewButtonTop, w, kViewButtonHeight};
    case MainControl::ViewMode: return {2 * w, kViewButtonTop, w, kViewButtonHeight};
    case MainControl::ViewSystem: return {3 * w, kViewButtonTop, w, kViewButtonHeight};
    case MainControl::ViewGroups: return {4 * w, kViewButtonTop, w, kViewButtonHeight};
    case MainControl::GroupButton1: return {left + 10, kGroupButtonTop, kGroupButtonSize[0], kGroupButtonSize[1]};
    case MainControl::GroupButton2: return {left + 120, kGroupButtonTop, kGroupButtonSize[0], kGroupButtonSize[1]};
    case MainControl::GroupButton4: return {left + 400, kGroupButtonTop, kGroupButtonSize[0], kGroupButtonSize[1]};
    case MainControl::GroupLabel1: return {left + 10, kGroupLabelTop, kGroupLabelSize[0], kGroupLabelSize[1]};
    case MainControl::GroupLabel2: return {left + 120, kGroupLabelTop, kGroupLabelSize[0], kGroupLabelSize[1]};
    case MainControl::GroupLabel4: return {left + 400, kGroupLabelTop, kGroupLabelSize[0], kGroupLabelSize[1]};
    case MainControl::ChannelName: return {left + 230, 0, 160, 30};
    case MainControl::ValueBox: return {left + 230, 30, 160, 30};
    case MainControl::KindName: return {left + 230, 60, 160, 30};
    // StatusLeft is the lesser of 6.5W + 10 and 8W - 184. Example: w 150 gives 985; w 100 gives
    // 616, left of the history keys.
    case MainControl::StatusLamp: return {StatusLeft(w) + 15, 10, 60, 45};
    case MainControl::StatusText: return {StatusLeft(w), 60, 90, 30};
    case MainControl::StatusLine: {
      // Example: w 150 starts the line at 735 and makes it 246 wide. When the status moves left
      // past it, the width is 0.
      const int from = left + 400 + kGroupButtonSize[0] + 10;  // right of the OUTPUTS key
      return {from, 60, std::max(0, StatusLeft(w) - 4 - from), 30};
    }
    case MainControl::MuteGroupLabel: return {5 * w, 100, w, 30};
    case MainControl::ControlGroupLabel: return {6 * w, 100, w, 30};
    case MainControl::Menu: return {8 * w + 16, 10, kRightKeyWidth, 40};
    case MainControl::LanguageToggle: return {8 * w + 16, 60, kRightKeyWidth, 40};
    // The history keys stand 100 pixels left of the shell's keys.
    case MainControl::Undo: return {8 * w + 16 - 100, 10, 90, 40};
    case MainControl::Redo: return {8 * w + 16 - 100, 60, 90, 40};
    // Spans from 7W to 8W + 126, the right edge of the menu and language keys.
    case MainControl::PlanProgress: return {7 * w, 128, w + 16 + kRightKeyWidth, 24};
  }
  return {};
}

LayoutRect CMainLayout::GroupKeyRect(bool controlGroups, int n, int w) {
  const int base = (controlGroups ? 6 : 5) * w;
  // n outside 1..4 is clamped to the nearest key.
  const int index = std::clamp(n, 1, 4) - 1;
  const int column = index % 2;
  const int row = index / 2;
  // Two keys per row, centred in the column of width W.
  const int gap = 6;
  // Example: control groups at w 150: base 900, first key at 946, second at 978; keys 3 and 4 use
  // the row at 160.
  const int left = base + (w - 2 * kGroupKeySize - gap) / 2;
  return {left + column * (kGroupKeySize + gap), kGroupKeyRows[row], kGroupKeySize, kGroupKeySize - 2};
}

// Strips stand 2 pixels apart.
LayoutRect CMainLayout::StripRect(int i, int w, int stripHeight) { return {i * (w + 2), kStripTop, w, stripHeight}; }

LayoutRect CMainLayout::PageRect(int w, int stripHeight) { return {0, kStripTop, 9 * w + 16, stripHeight}; }

// Starts 2 pixels right of the page's 9W + 16 edge.
LayoutRect CMainLayout::DetailPanelRect(int w, int stripHeight) { return {9 * w + 18, kStripTop, w, stripHeight}; }

int CMainLayout::OverviewStripWidth(int w, int bodyWidth, int sidePanelWidth) {
  // The detail panel ends at 10W + 18; the side panel stands 2 pixels from the body's edge.
  const int fits = (bodyWidth - sidePanelWidth - 2 - 2 - 18) / 10;
  // Example: body 1366 and side panel 200 give 114, within 112..max(W, 112). The upper bound keeps
  // the overview strip no wider than W.
  return std::clamp(fits, kMinOverviewStripWidth, std::max(w, kMinOverviewStripWidth));
}

LayoutRect CMainLayout::InputViewStripRect(int w, int stripHeight) { return {0, kStripTop, w, stripHeight}; }

// The editor starts 2 pixels right of the spare strip.
LayoutRect CMainLayout::InputViewEditorRect(int w, int stripHeight) { return {w + 2, kStripTop, 7 * w, stripHeight}; }

LayoutRect CMainLayout::OutputViewStripRect(int w, int stripHeight) { return {8 * w + 16, kStripTop, w, stripHeight}; }

LayoutRect CMainLayout::OutputViewEditorRect(int w, int stripHeight) { return {0, kStripTop, 8 * w, stripHeight}; }

LayoutSize CMainLayout::CanvasSize(LayoutSize client) {
  // Example: a 1920x1080 client keeps its width and height; a 1366x700 client gets 1600x1000.
  return {std::max(client.w, kScrollWidth), std::max(client.h, kScrollHeight)};
}

}  // namespace orvx
