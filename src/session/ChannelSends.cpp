/*
 * Maps a sends-page row to the state addresses behind it and turns fader moves and MUTE presses
 * into write lists for the change path; it stores nothing itself. Row 0 is the input's own level
 * and mute. Rows 1..8 are InSend entries whose unmute level lives in InSendUnmute at index row -
 * 1.
 */
#include "session/ChannelSends.h"

namespace orvx {

bool CChannelSends::RowShown(int record, int row) {
  if (row < 0 || row >= kRows) return false;
  // Rows from the delay row on appear only for records below kFilterInputs.
  return row < kDelayRow || record < kFilterInputs;
}

ParamAddr CChannelSends::LevelOf(int record, int row) {
  return row == kMainRow ? ParamAddr{ParamId::InLevel, record, 0} : ParamAddr{ParamId::InSend, record, row};
}

ParamAddr CChannelSends::MuteOf(int record, int row) {
  // A send row has no mute address: its mute is its level.
  return row == kMainRow ? ParamAddr{ParamId::InMute, record, 0} : LevelOf(record, row);
}

ParamAddr CChannelSends::UnmuteOf(int record, int row) { return {ParamId::InSendUnmute, record, row - 1}; }

int CChannelSends::Level(const CDeviceState& state, int record, int row) {
  return ReadParam(state, LevelOf(record, row)).raw;
}

bool CChannelSends::Muted(const CDeviceState& state, int record, int row) {
  if (row == kMainRow) return ReadParam(state, MuteOf(record, row)).raw != 0;
  return Level(state, record, row) == 0;
}

int CChannelSends::UnmuteLevel(const CDeviceState& state, int record, int row) {
  const int kept = ReadParam(state, UnmuteOf(record, row)).raw;
  // A kept value of 0 or below counts as none, so unmuting falls back to the default level.
  return kept > 0 ? kept : kDefaultSendLevel;
}

std::vector<ParamWrite> CChannelSends::Move(int row, int level) const {
  std::vector<ParamWrite> writes{{LevelOf(m_record, row), {level, {}}}};
  // Moving a send above 0 also renews the level to bring back; moving it to 0 keeps the old one,
  // so a later unmute restores it.
  if (row != kMainRow && level > 0) writes.push_back({UnmuteOf(m_record, row), {level, {}}});
  return writes;
}

std::vector<ParamWrite> CChannelSends::ToggleMute(const CDeviceState& state, int row) const {
  const bool muted = Muted(state, m_record, row);
  if (row == kMainRow) return {{MuteOf(m_record, row), {muted ? 0 : 1, {}}}};
  if (muted) return {{LevelOf(m_record, row), {UnmuteLevel(state, m_record, row), {}}}};
  // Muting a send at level 40 writes level 0 and an unmute level of 40; the next press writes 40
  // back.
  return {{LevelOf(m_record, row), {0, {}}}, {UnmuteOf(m_record, row), {Level(state, m_record, row), {}}}};
}

}  // namespace orvx
