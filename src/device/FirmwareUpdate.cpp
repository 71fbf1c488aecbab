/*
 * Runs a firmware update as a chain of phases: Run calls Step until a phase returns Finished or a
 * cancel flag is set, storing each phase in m_phase before it runs. A local job stops reports,
 * queries the basic and hardware versions, then chooses images on disk. A remote job queries the
 * hardware version, reads the version page over HTTP and downloads both images. Either way the
 * digital image goes first and the DSP image second through m_exchange. Finish, Fail and
 * FailMissing fill the outcome that Run returns.
 */
#include "device/FirmwareUpdate.h"

#include "device/RemoteVersionPage.h"
#include "device/UpdateTexts.h"
#include "link/SocketErrorText.h"

namespace orvx {
namespace {

// Returns the text after the last "/". Without a slash, find_last_of gives npos, which plus one
// wraps to 0, so the whole path comes back.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }
std::string Folder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // "dir/a.bin" gives "dir", "/a.bin" gives "/" rather than an empty folder, and "a.bin" gives
  // ".".
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

// http may be null; the page fetch then fails just as an unreadable page does.
CFirmwareUpdate::CFirmwareUpdate(UpdateJob job, IUpdateSocket& socket, IUpdateHost& host, IPacer& pacer,
                                 const IClock& clock, IHttpClient* http)
    : m_job(std::move(job)), m_host(host), m_pacer(pacer), m_http(http), m_exchange(socket, pacer, clock) {
  m_versions.kind = m_job.kind;
}

UpdateOutcome CFirmwareUpdate::Run() {
  UpdatePhase phase = UpdatePhase::StopReports;
  // A cancel ends the loop without Finish, so no message is told and the outcome keeps whatever it
  // held.
  while (phase != UpdatePhase::Finished && !(m_cancel && m_cancel->load())) {
    // Each image is one step: a stop asked for during it waits until the image has gone.
    if (m_stopAfterImage && m_stopAfterImage->load()) {
      Finish(captions::kUpdateStoppedAtEnd);
      break;
    }
    m_phase.store(phase);
    phase = Step(phase);
  }
  // Finished is stored on every way out, cancel and stop included.
  m_phase.store(UpdatePhase::Finished);
  return m_outcome;
}

UpdatePhase CFirmwareUpdate::Step(UpdatePhase phase) {
  const bool local = m_job.kind == UpdateKind::Local;
  switch (phase) {
    case UpdatePhase::StopReports:
      // A processor still streaming level reports to this address would fill every reply.
      m_exchange.StopReports();
      return local ? UpdatePhase::BasicVersion : UpdatePhase::HardwareVersion;
    case UpdatePhase::BasicVersion: return StepBasicVersion();
    case UpdatePhase::HardwareVersion: return StepHardwareVersion();
    case UpdatePhase::ChooseImages: return StepChooseImages();
    case UpdatePhase::FetchPage: return StepFetchPage();
    case UpdatePhase::Download: return StepDownload();
    case UpdatePhase::FirstImage: return StepImage(0);
    case UpdatePhase::BetweenImages: m_pacer.Pause(kBetweenImagesMs); return UpdatePhase::SecondImage;
    case UpdatePhase::SecondImage: return StepImage(1);
    case UpdatePhase::Finished: break;
  }
  return UpdatePhase::Finished;
}

// The hardware version starts as "00", so a local job that cannot read it still has one to show.
// An unanswered basic query leaves kUnknownBasicVersion and clears m_basicKnown, which makes
// StepChooseImages ask before sending.
UpdatePhase CFirmwareUpdate::StepBasicVersion() {
  m_versions.hardware = "00";
  const std::optional<std::string> basic = m_exchange.QueryBasicVersion(kBasicTries);
  m_basicKnown = basic.has_value();
  m_versions.basic = basic.value_or(kUnknownBasicVersion);
  return UpdatePhase::HardwareVersion;
}

// A missing hardware version ends a remote job at once, while a local one carries on only if the
// operator agrees.
UpdatePhase CFirmwareUpdate::StepHardwareVersion() {
  const bool local = m_job.kind == UpdateKind::Local;
  if (std::optional<std::string> hardware = m_exchange.QueryHardwareVersion()) {
    m_versions.hardware = *hardware;
  } else if (!local) {
    return Finish(captions::kRemoteVersionError);
  } else {
    m_host.Tell(BilingualText(captions::kLocalVersionError), kNoMessageTitle);
    if (!m_host.Ask(BilingualText(captions::kContinueQuestion))) {
      m_outcome.declined = true;
      return UpdatePhase::Finished;
    }
  }
  // A remote job shows its versions only after the page has named the offered one.
  if (!local) return UpdatePhase::FetchPage;
  m_versions.offered = kShippedVersion;
  m_host.ShowVersions(m_versions);
  return UpdatePhase::ChooseImages;
}

UpdatePhase CFirmwareUpdate::StepChooseImages() {
  // Images given with the job are used as they are, without PathOf.
  if (m_job.images) {
    m_images = *m_job.images;
    return UpdatePhase::FirstImage;
  }
  m_images = LocalImageNames(VersionNumber(m_versions.basic));
  // Without the base version the plain images would go: the operator decides, knowing which.
  if (!m_basicKnown && !m_host.Ask(Filled(captions::kUnknownBasicQuestion, m_images.digital, m_images.dsp))) {
    m_outcome.declined = true;
    return UpdatePhase::Finished;
  }
  m_images = {PathOf(m_images.digital), PathOf(m_images.dsp)};
  return UpdatePhase::FirstImage;
}

// No client, no text and an unparsable page all end with the same message, titled with
// kWinsockCaption.
UpdatePhase CFirmwareUpdate::StepFetchPage() {
  const std::optional<std::string> text = m_http ? m_http->FetchPageText(m_job.pageUrl) : std::nullopt;
  const std::optional<RemoteVersionPage> page = text ? ParseVersionPage(*text) : std::nullopt;
  if (!page) return Finish(captions::kRemotePageFail, captions::kWinsockCaption);
  m_versions.offered = page->version;
  m_host.ShowVersions(m_versions);
  if (!RemoteIsNewer(m_versions.hardware, page->version)) {
    m_outcome.upToDate = true;
    return Finish(captions::kRemoteNewest);
  }
  // The second address feeds the digital image and the first feeds the DSP image; StepDownload
  // replaces these addresses with local paths.
  m_images = {page->secondAddress, page->firstAddress};  // addresses until downloaded
  return UpdatePhase::Download;
}

UpdatePhase CFirmwareUpdate::StepDownload() {
  const LocalImagePair files{PathOf(kSecondDownload), PathOf(kFirstDownload)};
  // Both must arrive whole: a missing or cut-off image is never sent.
  const bool first = m_http->DownloadToFile(m_images.dsp, files.dsp);
  const bool second = first && m_http->DownloadToFile(m_images.digital, files.digital);
  if (!second) return Fail();
  m_images = files;
  m_pacer.Pause(kAfterDownloadsMs);
  return UpdatePhase::FirstImage;
}

UpdatePhase CFirmwareUpdate::StepImage(int image) {
  // Both images are there before the first block goes: a processor is never left with one half.
  if (image == 0) {
    std::string missing;
    for (const std::string* p : {&m_images.digital, &m_images.dsp}) {
      if (!CFirmwareImage::Load(*p)) missing += (missing.empty() ? "" : ", ") + FileName(*p);
    }
    if (!missing.empty()) return FailMissing(missing);
    // A refused backup counts as a stop when the stop flag is set, and as the operator declining
    // otherwise.
    if (!m_host.KeepBackup()) {
      // The program is being ended: said as any stop before the first image.
      if (m_stopAfterImage && m_stopAfterImage->load()) return Finish(captions::kUpdateStoppedAtEnd);
      m_outcome.declined = true;
      return UpdatePhase::Finished;
    }
  }
  const std::string& path = image == 0 ? m_images.digital : m_images.dsp;
  const UpdateTarget target = image == 0 ? UpdateTarget::Digital : UpdateTarget::Dsp;
  const std::optional<CFirmwareImage> file = CFirmwareImage::Load(path);
  if (!file) return Fail();  // nothing is sent; the failure message says the rest

  UpdateProgress progress;
  progress.image = image;
  progress.imageName = path.substr(path.find_last_of('/') + 1);
  progress.target = target;
  progress.blocksAnnounced = file->AnnouncedBlocks();
  progress.blocksSent = file->SentBlocks();
  m_host.ShowProgress(progress);
  // The callback runs inside UploadImage and updates the local progress, which lives until that
  // call returns.
  const UploadOutcome outcome = m_exchange.UploadImage(*file, target, [&](int done) {
    progress.blocksDone = done;
    m_host.ShowProgress(progress);
  });
  if (!outcome.Ok()) {
    // A report with a bad status is shown as it came, before the failure message.
    if (outcome.result.reported) m_host.Tell({outcome.result.report, outcome.result.report}, kNoMessageTitle);
    return Fail();
  }
  // Success is set only after the second image; the first image leads to the pause between images.
  if (image == 0) return UpdatePhase::BetweenImages;
  m_outcome.success = true;
  return Finish(m_job.kind == UpdateKind::Local ? captions::kLocalUpdateDone : captions::kRemoteUpdateDone);
}

UpdatePhase CFirmwareUpdate::Finish(const Caption& message, const Caption& title) {
  m_outcome.message = BilingualText(message);
  m_host.Tell(m_outcome.message, title);
  return UpdatePhase::Finished;
}

// The detail names both expected files and the digital image's folder, then those that failed to
// load. Each language's fail caption gets its own detail.
UpdatePhase CFirmwareUpdate::FailMissing(const std::string& missing) {
  const Caption& fail = m_job.kind == UpdateKind::Local ? captions::kLocalUpdateFail : captions::kRemoteUpdateFail;
  const BilingualText detail =
      Filled(captions::kImagesMissing,
             FileName(m_images.digital) + ", " + FileName(m_images.dsp) + " in " + Folder(m_images.digital), missing);
  m_outcome.message = {TextWithDetail(fail.en, detail.en), TextWithDetail(fail.zh, detail.zh)};
  m_host.Tell(m_outcome.message, kNoMessageTitle);
  return UpdatePhase::Finished;
}

UpdatePhase CFirmwareUpdate::Fail() {
  return Finish(m_job.kind == UpdateKind::Local ? captions::kLocalUpdateFail : captions::kRemoteUpdateFail);
}

std::string CFirmwareUpdate::PathOf(const std::string& name) const {
  // An empty directory leaves the bare name, and a trailing slash is not doubled: "fw" and "a.bin"
  // give "fw/a.bin".
  if (m_job.directory.empty() || m_job.directory.back() == '/') return m_job.directory + name;
  return m_job.directory + "/" + name;
}

}  // namespace orvx
