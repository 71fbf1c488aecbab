// Every page and dialog the user guide names, reached from the start page (the strips of CH1-8) by
// clicks on visible keys and menu items, as an operator finds them: the header's view and group
// keys, the SYSTEM tabs, the side panel, a strip's name key and its menu, the strips' editor keys,
// the window's Menu key and a scene key's menu.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <memory>

#include "ClickRoutes.h"
#include "EditorAgainstSim.h"
#include "common/TempDir.h"
#include "device/SceneStore.h"
#include "pages/AboutDlg.h"
#include "pages/AutoMixerPage.h"
#include "pages/ChannelSendsPage.h"
#include "pages/DynamicsPage.h"
#include "pages/EffectPage.h"
#include "pages/GeqPage.h"
#include "pages/GroupPage.h"
#include "pages/InputStrip.h"
#include "pages/LimiterPage.h"
#include "pages/MatrixPage.h"
#include "pages/MixerDetailPanel.h"
#include "pages/NameDlg.h"
#include "pages/PeqPage.h"
#include "pages/PhantomPage.h"
#include "pages/SceneDiffDlg.h"
#include "pages/SystemPage.h"

namespace orvx {
namespace {

using test::Click;
using test::CPopupHand;
using test::VisibleByPath;
using test::WaitFor;

/// One page or dialog and the operator's way to it from the start page.
struct PageRoute {
  const char* page;    ///< as the guide names it
  QStringList clicks;  ///< visible keys by name ("InputStrip2/NameButton"), in order
  QStringList menu;    ///< items of the menu the last click opens, a sub-menu's after its parent's
  /// Whether the window now shows the page: the visible page, or the dialog the route opened.
  std::function<bool(const CMainDlg&, const QDialog* dialog)> shown;
  bool dialog = false;  ///< the route ends in a dialog (looked at, then closed)
};

template <class Page>
std::function<bool(const CMainDlg&, const QDialog*)> PageIs(QString visibleKey = {}) {
  return [visibleKey](const CMainDlg& dlg, const QDialog*) {
    if (qobject_cast<Page*>(dlg.VisiblePage()) == nullptr) return false;
    return visibleKey.isEmpty() || VisibleByPath(&dlg, visibleKey) != nullptr;
  };
}

template <class Dialog>
std::function<bool(const CMainDlg&, const QDialog*)> DialogIs() {
  return [](const CMainDlg&, const QDialog* dialog) { return qobject_cast<const Dialog*>(dialog) != nullptr; };
}

/// The strips of the CHANNEL view, no page over them, `strip` among them.
std::function<bool(const CMainDlg&, const QDialog*)> StripsWith(QString strip) {
  return [strip](const CMainDlg& dlg, const QDialog*) {
    return dlg.VisiblePage() == nullptr && VisibleByPath(&dlg, strip) != nullptr;
  };
}

class PageRoutesAgainstSimTest : public test::EditorAgainstSim {
protected:
  PageRoutesAgainstSimTest() : EditorAgainstSim({.simIp = "127.0.0.243", .editorIp = "127.0.0.244"}) {}

  void SetUp() override {
    EditorAgainstSim::SetUp();
    // The presets and scenes of a data directory of the test's own, as the editor opens them.
    ASSERT_EQ(session->OpenPresets(scratch.Path().string()), "");
    scenes = std::make_unique<CSceneStore>(*session->Presets(), scratch.Path());
    dlg->SetSceneStore(scenes.get());
  }
  void TearDown() override {
    // The store lives on the session's library: it goes first.
    if (dlg) dlg->SetSceneStore(nullptr);
    scenes.reset();
    EditorAgainstSim::TearDown();
  }

  /// The start page: the CHANNEL view with the strips of CH1-8, as the editor opens.
  bool GoToStart() { return ClickKey(QStringLiteral("ViewButton0")) && ClickKey(QStringLiteral("GroupButton1")); }
  /// A visible key (or a drop-down's row) by its path; a notice left open on the way (a scene
  /// saved with values nobody knows says so) is answered OK first, as the operator does.
  bool ClickKey(const QString& path) {
    for (QMessageBox* box : dlg->findChildren<QMessageBox*>())
      if (box->isVisible() && box->button(QMessageBox::Ok)) Click(box->button(QMessageBox::Ok));
    if (test::ClickPath(dlg.get(), path)) return true;
    ADD_FAILURE() << path.toStdString() << " is not there to click";
    return false;
  }

  const test::CTempDir scratch;
  std::unique_ptr<CSceneStore> scenes;
};

TEST_F(PageRoutesAgainstSimTest, EveryPageTheGuideNamesIsReachedByClicksFromTheStartPage) {
  const std::vector<PageRoute> routes = {
      {"CHANNEL view, CH1-8", {"ViewButton0", "GroupButton1"}, {}, StripsWith("InputStrip7")},
      {"CHANNEL view, CH9-12 and the effect returns", {"GroupButton2"}, {}, StripsWith("InputStrip17")},
      {"CHANNEL view, OUTPUTS", {"GroupButton4"}, {}, StripsWith("OutputStrip7")},
      {"SYSTEM, CONNECT tab", {"ViewButton3", "SystemTab0"}, {}, PageIs<CSystemPage>("ConnectButton")},
      {"SYSTEM, SHOW tab (scenes)", {"ViewButton3", "SystemTab2"}, {}, PageIs<CSystemPage>("SceneSave")},
      {"SYSTEM, HELP tab (firmware update, RECOVERY)",
       {"ViewButton3", "SystemTab3"},
       {},
       PageIs<CSystemPage>("RecoveryButton")},
      {"SYSTEM, DISPLAY tab (conference units)", {"ViewButton3", "SystemTab4"}, {}, PageIs<CSystemPage>("CallButton")},
      {"MATRIX", {"ViewButton1"}, {}, PageIs<CMatrixPage>()},
      {"MODE (automatic mixer)", {"ViewButton2"}, {}, PageIs<CAutoMixerPage>()},
      {"GROUPS", {"ViewButton4"}, {}, PageIs<CGroupPage>()},
      {"PHANTOM POWER from the side panel", {"MixerSidePanel/SideKey1"}, {}, PageIs<CPhantomPage>()},
      {"SYSTEM overview of the side panel",
       {"MixerSidePanel/SideKey0"},
       {},
       [](const CMainDlg& dlg, const QDialog*) { return dlg.DetailPanel()->isVisible(); }},
      {"GROUP overview of the side panel",
       {"MixerSidePanel/SideKey2", "MixerSidePanel/SideKey6"},
       {},
       [](const CMainDlg& dlg, const QDialog*) { return dlg.DetailPanel()->isVisible(); }},
      {"AUX overview of the side panel",
       {"MixerSidePanel/SideKey3", "MixerSidePanel/BusKey2"},
       {},
       [](const CMainDlg& dlg, const QDialog*) { return dlg.InputStrip(0)->ShownSend() == 2; }},
      {"NAME of an input (its name key)", {"InputStrip2/NameButton"}, {"NAME"}, DialogIs<CNameDlg>(), true},
      {"SENDS (an input's name key)",
       {"InputStrip2/NameButton"},
       {"SENDS"},
       [](const CMainDlg& dlg, const QDialog*) {
         auto* sends = qobject_cast<CChannelSendsPage*>(dlg.VisiblePage());
         return sends != nullptr && sends->Record() == 2;
       }},
      {"PHANTOM (an input's name key)", {"InputStrip0/NameButton"}, {"PHANTOM"}, PageIs<CPhantomPage>()},
      {"NAME of an output (its name key)",
       {"GroupButton4", "OutputStrip3/NameButton"},
       {"NAME"},
       DialogIs<CNameDlg>(),
       true},
      {"parametric EQ (an input's EQ miniature)", {"InputStrip0/EqMiniature"}, {}, PageIs<CPeqPage>()},
      {"compressor and noise gate (COMP)", {"InputStrip1/CompButton"}, {}, PageIs<CDynamicsPage>()},
      {"delay and reverb (a return's EFFECT key)",
       {"GroupButton2", "InputStrip16/EffectButton"},
       {},
       PageIs<CEffectPage>()},
      {"graphic EQ (an output's EQ miniature)", {"GroupButton4", "OutputStrip0/EqMiniature"}, {}, PageIs<CGeqPage>()},
      {"limiter (an output's COMP)", {"GroupButton4", "OutputStrip4/LimiterButton"}, {}, PageIs<CLimiterPage>()},
      {"Compare with processor (the Menu key)",
       {"MenuButton"},
       {"Compare with processor"},
       DialogIs<CSceneDiffDlg>(),
       true},
      {"About (the Menu key)", {"MenuButton"}, {CMainDlg::kAboutItem}, DialogIs<CAboutDlg>(), true},
      {"SAVE, then a scene's RECALL (SHOW tab)",
       {"ViewButton3", "SystemTab2", "SceneSave", "SceneKey1"},
       {"RECALL"},
       DialogIs<CSceneDiffDlg>(),
       true},
      {"SAVE PRESET, then a preset's SAVE > NAME (the parametric EQ's preset list)",
       {"InputStrip0/EqMiniature", "PresetList>SAVE PRESET", "PresetList>#1"},
       {"SAVE", "NAME"},
       DialogIs<CNameDlg>(),
       true},
      {"a scene's NAME (SHOW tab; the scene the route before saved)",
       {"ViewButton3", "SystemTab2", "SceneKey1"},
       {"NAME"},
       DialogIs<CNameDlg>(),
       true},
  };
  for (const PageRoute& r : routes) {
    SCOPED_TRACE(r.page);
    bool reached = GoToStart();
    for (qsizetype i = 0; reached && i + 1 < r.clicks.size(); ++i) reached = ClickKey(r.clicks[i]);
    if (!reached) continue;
    bool shown = false;
    std::string seen = "no dialog";
    std::function<void(QDialog*)> look;
    if (r.dialog)
      look = [&](QDialog* d) {
        seen = d->metaObject()->className();
        shown = r.shown(*dlg, d);
      };
    CPopupHand hand(r.menu, look);
    if (!ClickKey(r.clicks.back())) continue;
    // A dialog may open once the processor has answered (the comparison reads it afresh).
    if (!WaitFor([&] { return hand.Done(); }, 10000)) {
      ADD_FAILURE() << "still waiting for " << hand.Awaited().toStdString();
      continue;
    }
    if (!r.dialog) shown = r.shown(*dlg, nullptr);
    EXPECT_TRUE(shown) << seen;
  }
}

}  // namespace
}  // namespace orvx
