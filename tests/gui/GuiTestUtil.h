#pragma once
/// Small helpers for widget tests: the one QApplication, clicks, keys and bounded waits.

#include <QAbstractButton>
#include <QApplication>

#include "common/QtTestApp.h"
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <atomic>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace orvx::test {

/// A left click (press and release) at the widget's centre, delivered as real mouse events.
inline void Click(QWidget* w) {
  const QPointF at = QRectF(w->rect()).center();
  const QPointF global = w->mapToGlobal(at);
  QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
  QApplication::processEvents();
}

inline void PressKey(QWidget* w, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
  QApplication::processEvents();
}

/// Runs the event loop until `done` holds or `timeoutMs` passed; returns `done()`.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return done();
}

/// Runs the window's own event loop (no busy polling) until `done` holds or `limitMs` passed, with
/// a 2 ms precise timer, and returns the longest the window could not react: the longest time
/// between two ticks. `eachTick` runs on every tick (to move a fader, watch a progress bar).
///
/// A gap in which the window's thread used (almost) no CPU was not spent in the editor: the thread
/// was not running at all. On the two-core build VM an idle virtual CPU is woken late: a scheduler
/// trace of the recovery push showed the window's thread asleep in its poll() with a 2 ms timer
/// due for 40-70 ms (now and then up to 170 ms), a few times a second, with or without the
/// editor's work. The hypervisor also takes the CPU from under a running thread, and that time
/// shows as the thread's own CPU (a sampling profiler sees nothing of it). So witness threads, one
/// pinned to each CPU and doing nothing but waking every millisecond, measure the machine in the
/// same run: a gap of the window that the witness of its CPU saw too (half of it or more), or one
/// without the window's CPU, is the machine's. Such gaps of at most `kLongestMachinePauseMs` are left out up to one per
/// `kRunMsPerMachinePause` of the run (at least `kMachinePauses`); more of them are a pattern (a
/// thread that sleeps or waits on every frame of a push), and a longer one is a real freeze: both
/// count in full. Every other gap counts.
inline qint64 WorstLoopGap(const std::function<bool()>& done, int limitMs, const std::function<void()>& eachTick = {}) {
  constexpr int kMachinePauses = 2;
  constexpr qint64 kRunMsPerMachinePause = 500;
  constexpr qint64 kStallMs = 20;
  constexpr qint64 kLongestMachinePauseMs = 200;
  using Clock = std::chrono::steady_clock;
  auto nowMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
  };
  auto threadCpuUs = [] {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
  };
  // The witnesses, one pinned to each CPU: the spans (start, end in ms) in which one did not run
  // for more than kStallMs / 2. The hypervisor takes one virtual CPU at a time, so the window's
  // gap is compared with the witness of the CPU the window's thread ran on.
  const int cpus = std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
  std::mutex witnessed;
  std::vector<std::vector<std::pair<qint64, qint64>>> machineGaps(static_cast<std::size_t>(cpus));
  std::atomic<bool> stop{false};
  std::vector<std::thread> witnesses;
  for (int c = 0; c < cpus; ++c) {
    witnesses.emplace_back([&, c] {
      cpu_set_t only;
      CPU_ZERO(&only);
      CPU_SET(c, &only);
      pthread_setaffinity_np(pthread_self(), sizeof only, &only);
      qint64 last = nowMs();
      while (!stop.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const qint64 now = nowMs();
        if (now - last > kStallMs / 2) {
          std::lock_guard lock(witnessed);
          machineGaps[static_cast<std::size_t>(c)].emplace_back(last, now);
        }
        last = now;
      }
    });
  }
  // How much of [from, to] the witness of CPU `c` was stopped too.
  auto witnessedMs = [&](int c, qint64 from, qint64 to) {
    if (c < 0 || c >= cpus) return qint64{0};
    std::lock_guard lock(witnessed);
    qint64 overlap = 0;
    for (const auto& [a, b] : machineGaps[static_cast<std::size_t>(c)])
      overlap += std::max<qint64>(0, std::min(b, to) - std::max(a, from));
    return overlap;
  };
  QEventLoop loop;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QElapsedTimer run;
  qint64 worst = 0, worstOfPauses = 0, cpuAtTick = threadCpuUs(), lastTick = nowMs();
  int cpuOfTick = sched_getcpu();
  int pauses = 0;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    const qint64 now = nowMs();
    const qint64 g = now - lastTick;
    const qint64 cpu = threadCpuUs();
    // All measured from the same instant: the last tick's start.
    const bool idle = (cpu - cpuAtTick) * 4 < g * 1000;
    const int ranOn = sched_getcpu();
    const bool machine =
        g > kStallMs &&
        (idle || std::max(witnessedMs(cpuOfTick, lastTick, now), witnessedMs(ranOn, lastTick, now)) * 2 >= g);
    cpuOfTick = ranOn;
    cpuAtTick = cpu;
    lastTick = now;
    if (machine && g <= kLongestMachinePauseMs) {
      ++pauses;
      worstOfPauses = std::max(worstOfPauses, g);
    } else {
      worst = std::max(worst, g);
    }
    if (eachTick) eachTick();
    if (done() || run.elapsed() > limitMs) loop.quit();
  });
  run.start();
  tick.start(2);
  loop.exec();
  stop.store(true);
  for (std::thread& w : witnesses) w.join();
  const qint64 allowed = std::max<qint64>(kMachinePauses, run.elapsed() / kRunMsPerMachinePause);
  return pauses > allowed ? std::max(worst, worstOfPauses) : worst;
}

}  // namespace orvx::test
