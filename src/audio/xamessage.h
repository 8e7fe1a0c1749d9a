// The player's message vocabulary: command codes the component sends, notices the engine sends
// back, the notice record handed to event handlers, and the equalizer record.
// Plain data; used on whichever thread holds it.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace zv::audio {

// Commands (component -> engine).
enum XaCommand : int {
    XA_MSG_COMMAND_EXIT = 1,
    XA_MSG_COMMAND_PLAY = 4,
    XA_MSG_COMMAND_PAUSE = 5,
    XA_MSG_COMMAND_STOP = 6,
    XA_MSG_COMMAND_SEEK = 7,
    XA_MSG_COMMAND_INPUT_OPEN = 8,
    XA_MSG_COMMAND_INPUT_CLOSE = 9,
    XA_MSG_COMMAND_INPUT_SEND_MESSAGE = 10,
    XA_MSG_COMMAND_INPUT_ADD_FILTER = 11,
    XA_MSG_COMMAND_INPUT_REMOVE_FILTER = 12,
    XA_MSG_COMMAND_INPUT_FILTERS_LIST = 13,
    XA_MSG_COMMAND_INPUT_MODULE_REGISTER = 14,
    XA_MSG_COMMAND_INPUT_MODULE_QUERY = 15,
    XA_MSG_COMMAND_INPUT_MODULES_LIST = 16,
    XA_MSG_COMMAND_OUTPUT_OPEN = 17,
    XA_MSG_COMMAND_OUTPUT_CLOSE = 18,
    XA_MSG_COMMAND_OUTPUT_SEND_MESSAGE = 19,
    XA_MSG_COMMAND_OUTPUT_MUTE = 20,
    XA_MSG_COMMAND_OUTPUT_UNMUTE = 21,
    XA_MSG_COMMAND_OUTPUT_RESET = 22,
    XA_MSG_COMMAND_OUTPUT_DRAIN = 23,
    XA_MSG_COMMAND_OUTPUT_ADD_FILTER = 24,
    XA_MSG_COMMAND_OUTPUT_REMOVE_FILTER = 25,
    XA_MSG_COMMAND_OUTPUT_FILTERS_LIST = 26,
    XA_MSG_COMMAND_OUTPUT_MODULE_REGISTER = 27,
    XA_MSG_COMMAND_OUTPUT_MODULE_QUERY = 28,
    XA_MSG_COMMAND_OUTPUT_MODULES_LIST = 29,
    XA_MSG_SET_PLAYER_MODE = 34,
    XA_MSG_GET_PLAYER_MODE = 35,
    XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER = 36,
    XA_MSG_GET_PLAYER_ENVIRONMENT_INTEGER = 37,
    XA_MSG_SET_PLAYER_ENVIRONMENT_STRING = 38,
    XA_MSG_GET_PLAYER_ENVIRONMENT_STRING = 39,
    XA_MSG_UNSET_PLAYER_ENVIRONMENT = 40,
    XA_MSG_SET_INPUT_NAME = 41,
    XA_MSG_GET_INPUT_NAME = 42,
    XA_MSG_SET_INPUT_MODULE = 43,
    XA_MSG_GET_INPUT_MODULE = 44,
    XA_MSG_SET_INPUT_POSITION_RANGE = 45,
    XA_MSG_GET_INPUT_POSITION_RANGE = 46,
    XA_MSG_SET_INPUT_TIMECODE_GRANULARITY = 47,
    XA_MSG_GET_INPUT_TIMECODE_GRANULARITY = 48,
    XA_MSG_SET_OUTPUT_NAME = 49,
    XA_MSG_GET_OUTPUT_NAME = 50,
    XA_MSG_SET_OUTPUT_MODULE = 51,
    XA_MSG_GET_OUTPUT_MODULE = 52,
    XA_MSG_SET_OUTPUT_VOLUME = 57,
    XA_MSG_GET_OUTPUT_VOLUME = 58,
    XA_MSG_SET_OUTPUT_CHANNELS = 59,
    XA_MSG_GET_OUTPUT_CHANNELS = 60,
    XA_MSG_SET_OUTPUT_PORTS = 61,
    XA_MSG_GET_OUTPUT_PORTS = 62,
    XA_MSG_SET_CODEC_QUALITY = 63,
    XA_MSG_GET_CODEC_QUALITY = 64,
    XA_MSG_SET_CODEC_EQUALIZER = 65,
    XA_MSG_GET_CODEC_EQUALIZER = 66,
    XA_MSG_SET_NOTIFICATION_MASK = 69,
    XA_MSG_GET_NOTIFICATION_MASK = 70,
    XA_MSG_SET_DEBUG_LEVEL = 71,
    XA_MSG_GET_DEBUG_LEVEL = 72,
};

// Notices (engine -> component).
enum XaNotice : int {
    XA_MSG_NOTIFY_READY = 73,
    XA_MSG_NOTIFY_PLAYER_STATE = 78,
    XA_MSG_NOTIFY_INPUT_POSITION = 85,
    XA_MSG_NOTIFY_INPUT_TIMECODE = 87,
    XA_MSG_NOTIFY_INPUT_ERROR = 99,  // the file could not be decoded; int at 0: reason (InputError)
    XA_MSG_NOTIFY_OUTPUT_MODULE_INFO = 107,
    XA_MSG_NOTIFY_OUTPUT_DEVICE_INFO = 108,
    XA_MSG_NOTIFY_INPUT_STREAM_DURATION = 111,  // int at 0: length in milliseconds
};

enum InputError : int { kInputCannotOpen = 1, kInputDecodeFailed = 2, kInputFormatChanged = 3 };

// Player states in state notices.
enum XaState : int {
    XA_PLAYER_STATE_STOPPED = 0,
    XA_PLAYER_STATE_PLAYING = 1,
    XA_PLAYER_STATE_PAUSED = 2,
    XA_PLAYER_STATE_EOF = 3
};

// Output channel modes (SetOutputChannels).
enum XaChannels : int { XA_OUTPUT_STEREO = 0, XA_OUTPUT_MONO_MIX = 3 };

// Output module ids in notices 107/108: the same device list is reported under both.
enum XaModule : int { kModuleWave = 1, kModuleDSound = 2 };
// Flags of notice 108.
enum XaDeviceFlags : int { kDeviceIsDefault = 1, kDeviceIsNull = 2 };

// Environment names understood by the engine.
inline constexpr const char* kEnvPitch = "OUTPUT.DIRECTSOUND.PITCH";  // 1000 = normal speed

// One decoded notice: the code, the serial of the file open it belongs to (0: not tied to a file),
// 20 bytes of data laid out per code, and the two texts of notices 107 and 108.
struct XA_Message {
    int32_t code = 0;
    uint32_t serial = 0;
    std::array<uint8_t, 20> data{};
    std::string name;
    std::string description;

    uint8_t Byte(int i) const { return data[size_t(i)]; }
    int32_t Int(int offset) const {
        int32_t v;
        std::memcpy(&v, data.data() + offset, 4);
        return v;
    }
    void SetByte(int i, uint8_t v) { data[size_t(i)] = v; }
    void SetInt(int offset, int32_t v) { std::memcpy(data.data() + offset, &v, 4); }
};

// The equalizer record of SetCodecEqualizer: 32 levels for the left channel then 32 for the right,
// each in tenths of a dB (a level L is a factor 10^(L/200)); 0 everywhere is flat.
struct XA_EqualizerInfo {
    int8_t left[32];
    int8_t right[32];
};
static_assert(sizeof(XA_EqualizerInfo) == 64);

// One command with every argument form the component uses (N, I, II, III, IPI, P, S, SI, SS).
struct PlayerCommand {
    int code = 0;
    uint32_t serial = 0;  // serial of the latest InputOpen at the time of sending
    int i1 = 0, i2 = 0, i3 = 0;
    const void* ptr = nullptr;
    std::string s1, s2;
};

}  // namespace zv::audio
