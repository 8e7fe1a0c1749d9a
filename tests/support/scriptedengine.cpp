/*
 * Records each command sent to the scripted engine in the shared log and builds notice messages as
 * the engine would send them.
 */
#include "support/scriptedengine.h"

using namespace zv::audio;

namespace zvtest {

std::vector<int> EngineLog::Codes() const {
    std::vector<int> codes;
    for (auto& c : commands) codes.push_back(c.code);
    return codes;
}

std::vector<SentCommand> EngineLog::With(int code) const {
    std::vector<SentCommand> r;
    for (auto& c : commands)
        if (c.code == code) r.push_back(c);
    return r;
}

// Always returns 0. A codec equalizer command that carries a pointer also keeps its left levels,
// then its right levels, in eq.
int ScriptedEngine::Send(const PlayerCommand& c) {
    log_->commands.push_back({c.code, c.serial, c.i1, c.i2, c.i3, c.s1, {}});
    if (c.code == XA_MSG_SET_CODEC_EQUALIZER && c.ptr) {
        const auto* eq = static_cast<const XA_EqualizerInfo*>(c.ptr);
        for (int8_t level : eq->left) log_->commands.back().eq.push_back(level);
        for (int8_t level : eq->right) log_->commands.back().eq.push_back(level);
    }
    return 0;
}

XA_Message StateNotice(int state, unsigned serial) {
    XA_Message m;
    m.code = XA_MSG_NOTIFY_PLAYER_STATE;
    m.serial = serial;
    m.SetByte(0, uint8_t(state));
    return m;
}

// Splits hundredths of a second into hours, minutes, seconds and hundredths: 366150 gives 1, 1, 1
// and 50.
XA_Message TimeNotice(int h, unsigned serial) {
    XA_Message m;
    m.code = XA_MSG_NOTIFY_INPUT_TIMECODE;
    m.serial = serial;
    m.SetByte(0, uint8_t(h / 360000));
    m.SetByte(1, uint8_t(h / 6000 % 60));
    m.SetByte(2, uint8_t(h / 100 % 60));
    m.SetByte(3, uint8_t(h % 100));
    return m;
}

// offset and range are written with SetInt at 0 and 4.
XA_Message PositionNotice(int offset, int range, unsigned serial) {
    XA_Message m;
    m.code = XA_MSG_NOTIFY_INPUT_POSITION;
    m.serial = serial;
    m.SetInt(0, offset);
    m.SetInt(4, range);
    return m;
}

}  // namespace zvtest
