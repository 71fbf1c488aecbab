#pragma once
/// What the editor's window needs from the device session. The editor binds it to the real
/// session (link, supervisor, report parser, send queue); widget tests bind it to a double
/// without a network.

#include <string>

#include "core/DeviceState.h"
#include "device/FirmwareUpdate.h"
#include "link/DeviceLink.h"
#include "session/ChangePath.h"
#include "session/FreshRead.h"
#include "session/PeqBypass.h"
#include "session/ProcessorRecord.h"
#include "session/LinkStatusText.h"
#include "session/SearchStatus.h"
#include "session/SessionObserver.h"

namespace orvx {

class CPresetDatabase;

class IShellSession {
public:
  virtual ~IShellSession() = default;
  virtual CDeviceState& State() = 0;
  /// Every change the operator makes goes through here.
  virtual CChangePath& Changes() = 0;
  /// The parametric EQs' BYPASS keys: their backups outlive the editor page and go with a reload.
  virtual CPeqBypass& PeqBypass() = 0;
  /// The window (or a front end) that is told about changes, messages and the link's look.
  virtual void SetObserver(ISessionObserver* observer) = 0;

  /// The CONNECT / DISCONNECT button.
  virtual void Connect() = 0;
  /// The OFFLINE button.
  virtual void Offline() = 0;
  /// True when the operator changed values since the last connection (or since the start) that
  /// the processor has not received: CONNECT would replace them with the processor's values.
  virtual bool OfflineChanges() const { return false; }
  /// CONNECT keeping the offline changes: once the processor has answered, they replace its values
  /// in the editor and go to it as one push of the whole state.
  virtual void ConnectSendingOfflineChanges() { Connect(); }
  /// The offline changes are given up: the next CONNECT takes the processor's values.
  virtual void ForgetOfflineChanges() {}
  /// The 50 ms supervision tick (timer 1).
  virtual void Tick() = 0;
  /// True while timer 1 has nothing to do: offline, no connection attempt, no search waiting for
  /// the port. The window may stop it then; the observer's OnSupervisionNeeded starts it again.
  virtual bool SupervisionIdle() const { return false; }
  /// Program end: "%Q" 00, stop the receive thread. The window waits for CloseFinished.
  virtual void BeginClose() = 0;
  /// True once the receive thread has ended.
  virtual bool CloseFinished() const = 0;

  /// Status lamp: lit by "Y", dark after silence or DISCONNECT.
  virtual bool LampLit() const = 0;
  /// Status text shows "ONLINE" (true) or "OFFLINE".
  virtual bool StatusOnline() const = 0;
  /// What the status text says (LinkStatusText words it): also the address asked again and the
  /// time since the last report while a silent link asks.
  virtual LinkStatusLine Status() const { return {StatusOnline() ? &captions::kOnline : &captions::kOffline, {}, 0}; }
  /// The drag interval ("SPAN TIME") of the send queue, milliseconds.
  virtual void SetSendInterval(int ms) = 0;
  virtual int SendInterval() const = 0;

  /// The device search of the SYSTEM page. The link gives up the port first (a DISCONNECT when
  /// online, an attempt abandoned); the search starts on a later Tick, once the link has let go,
  /// so the search and the link never hold the port at once. CONNECT stops the search.
  virtual void StartSearch() {}
  /// Ends the search and releases the port.
  virtual void StopSearch() {}
  virtual SearchStatus Search() const { return {}; }
  /// A firmware update takes the port: the link and the search let go of it in the order the
  /// update needs (UpdatePortRelease). Returns at once; the steps run behind what is queued.
  virtual void ReleasePortForUpdate(UpdateKind) {}
  /// True once every step of that release has run and neither the link nor the search holds the port.
  virtual bool PortReleasedForUpdate() const { return true; }
  /// The link's address and ports; the update's socket binds and sends on the same.
  virtual LinkSettings LinkAddress() const { return {}; }
  /// Renders the glyphs of names for frames built outside the change path (the recovery push).
  virtual IGlyphRenderer& Glyphs() = 0;
  /// The DSP editors' preset library; nullptr when none could be opened (PresetsError says why).
  virtual CPresetDatabase* Presets() { return nullptr; }
  virtual std::string PresetsError() const { return {}; }

  /// Asks the processor for its whole state afresh, into a state of its own (the editor's values
  /// stay as they are). Only while online; false otherwise. A read already running starts again.
  virtual bool StartFreshRead() { return false; }
  /// The read's progress and, once done, the processor's state (valid until the next read).
  virtual FreshReadStatus FreshRead() const { return {}; }

  /// Where the state's value at `a` comes from: reported by the processor, set from this PC (the
  /// processor's record), or unknown. Without a record nothing is known of what no report carries.
  virtual ValueOrigin OriginOf(const ParamAddr&) const { return {}; }
  /// Every address whose value is neither reported nor set from this PC.
  virtual std::vector<ParamAddr> UnknownValues() const { return {}; }
  /// True while a processor that came back after a silence holds other values than the editor
  /// and the operator has not chosen whose stay: the change path refuses everything, FreshRead
  /// holds the processor's answer. The observer hears OnRejoinQuestion when this changes.
  virtual bool RejoinHeld() const { return false; }
  /// The operator has chosen (CProcessorSync sends or takes the values): changes go again.
  virtual void EndRejoinHold() {}
};

}  // namespace orvx
