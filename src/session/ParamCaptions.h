/*
 * Fixed caption lists, each entry pairing an English and a Chinese text. Lists such as MIC/LINE,
 * the preamp steps and the slopes carry the same text in both languages.
 */
#pragma once
/// Caption lists shared by the parameter table and the pages that show the same lists.

#include <array>

#include "core/Captions.h"

namespace orvx::lists {

// Both lists put the closed or off state first and the open or on state second.
inline constexpr std::array<Caption, 2> kOpenClose{{{"CLOSE", "关闭"}, {"OPEN", "打开"}}};
inline constexpr std::array<Caption, 2> kOffOn{{{"OFF", "关"}, {"ON", "开"}}};
inline constexpr std::array<Caption, 2> kMicLine{{{"MIC", "MIC"}, {"LINE", "LINE"}}};
inline constexpr std::array<Caption, 2> kAutoMan{{{"AUTO", "自动"}, {"MAN", "手动"}}};
// The analog source first, then the four digital ones.
inline constexpr std::array<Caption, 5> kSources{
    {{"ANALOG", "模拟"}, {"D1", "D1"}, {"D2", "D2"}, {"D3", "D3"}, {"D4", "D4"}}};
// Four low-range preamp steps, 15 to 45 dB in steps of 10; the high range has just 0 and 10 dB.
inline constexpr std::array<Caption, 4> kPreampLow{
    {{"15 dB", "15 dB"}, {"25 dB", "25 dB"}, {"35 dB", "35 dB"}, {"45 dB", "45 dB"}}};
inline constexpr std::array<Caption, 2> kPreampHigh{{{"0 dB", "0 dB"}, {"10 dB", "10 dB"}}};
// NORMAL first, INVERTED second.
inline constexpr std::array<Caption, 2> kPolarity{{{"NORMAL", "正相"}, {"INVERTED", "反相"}}};
inline constexpr std::array<Caption, 3> kBandTypes{{{"PEAK", "峰值"}, {"LOW SHELF", "低架"}, {"HIGH SHELF", "高架"}}};
// Seven filter slopes from -12 to -48 dB per octave, in steps of 6.
inline constexpr std::array<Caption, 7> kSlopes{{{"-12dB/Oct", "-12dB/Oct"},
                                                 {"-18dB/Oct", "-18dB/Oct"},
                                                 {"-24dB/Oct", "-24dB/Oct"},
                                                 {"-30dB/Oct", "-30dB/Oct"},
                                                 {"-36dB/Oct", "-36dB/Oct"},
                                                 {"-42dB/Oct", "-42dB/Oct"},
                                                 {"-48dB/Oct", "-48dB/Oct"}}};
}  // namespace orvx::lists
