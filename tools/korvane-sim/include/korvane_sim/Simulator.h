// In-process Korvane device simulator. Tests create a Simulator, start() it
// (it returns once the listener accepts connections on its address), connect
// their client to 127.0.0.1:port(), and drive time with advance() when the
// clock is Manual. All device state lives on the simulator's own event-loop
// thread; every public call is thread safe and those that change state wait
// until the loop thread has applied the change (and written any output).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "korvane_sim/Wire.h"

namespace ksim {

enum class ClockMode { Real, Manual };

struct ChannelConfig {
  uint8_t number = 0;       // device channel number (1-based position)
  uint8_t bus = 2;          // descriptor byte 72
  uint8_t sub = 0;          // descriptor byte 73
  uint32_t rateKbit = 500;  // default bit rate (J1850/LIN: kbit/s as well, e.g. 10.4 -> 10)
  uint32_t rateBps = 500000;
  std::string name;  // card name written at descriptor offset 0
  int segment = 0;   // virtual bus segment; channels with the same segment share a bus
};

struct SimConfig {
  std::string bind = "127.0.0.1";
  uint16_t port = 0;                  // 0 = ephemeral
  bool allowRemote = false;           // needed for any non-loopback bind
  std::string profile = "default12";  // built-in name or a profile file path
  ClockMode clock = ClockMode::Manual;
  uint32_t timestampStart = 0;      // first device time stamp (10 us units)
  bool strict = false;              // close a connection on a protocol violation
  bool generator = false;           // default background traffic
  bool ecus = true;                 // ECU emulators on their segments
  bool echoText = true;             // deliver client text messages back to their sender
  bool blockResponses = true;       // answer every 0x91 download block
  size_t outputLimit = 1u << 20;    // per-connection output queue, bytes
  uint32_t maxDownload = 4u << 20;  // largest accepted program file
  size_t maxRecorded = 200000;      // recorder keeps at most this many messages
  uint8_t ecuPadding = 0xAA;        // pad byte of ECU answers
  bool strictBitrate = false;       // receivers at another bit rate get error-frame events
  bool fc29Swap11 = false;          // 29-bit: the device's flow control goes to the id with the two 11-bit
                                    // fields of the answer's id exchanged (what the client expects), not TA/SA swapped
  bool strictUsdt = false;          // USDT data on a channel without registration: dropped, error event
  std::string script;               // script text run at start (faults, ECU rules, frames)
  std::function<void(const std::string&)> log;  // human log, one line per message; null = silent
};

// One message the simulator read from a client, decoded, with the protocol
// violations found in it.
struct ReceivedMessage {
  uint32_t connection = 0;  // connection serial, 1 for the first accepted connection
  uint64_t timeUs = 0;      // simulator clock when it was read
  FrameHeader header;
  Bytes raw;         // the bytes consumed for it (header, body, padding if any)
  Bytes body;        // the length field's bytes
  uint8_t code = 0;  // command code / event code
  uint8_t ctx = 0;   // command context
  bool isIoctl = false;
  uint32_t ioctl = 0;              // IOCTL code of command 0x47
  Bytes params;                    // command parameters after the command header (IOCTL: after the code)
  std::optional<DataFrame> frame;  // decoded data message
  std::string text;                // text message
  std::vector<std::string> violations;
  std::string summary;  // one human line

  bool isCommand(uint8_t c) const { return header.type == kTypeCommand && code == c; }
};

struct ConnectionInfo {
  uint32_t serial = 0;
  uint8_t clientId = 0;
  bool loggedIn = false;
  bool configured = false;
  bool open = true;
  uint64_t droppedOutput = 0;  // data frames / events dropped because the queue was full
  size_t unreadInput = 0;      // bytes the client sent that wait in the system for the simulator to read
  size_t unsentOutput = 0;     // bytes for the client not yet written, or written and not yet acknowledged
  uint64_t written = 0;        // bytes handed to the system for the client so far (held output is not)
};

enum class FaultKind {
  DropConnection,     // close the connection (see DropWhen); rst = abortive close
  DelayResponse,      // hold the response `ms` milliseconds (simulator clock)
  NoResponse,         // never answer
  ResponseStatus,     // answer with status `value`
  LoginLength,        // login response body length `value` instead of 12
  ShortResult,        // cut the result data of the matching response to `value` bytes
  DuplicateResponse,  // send the matching response twice
  SplitWrites,        // write every outgoing message in chunks of `value` bytes (1 = byte by byte)
  Coalesce,           // hold output and write it in one send at the next advance/drain
  StopReading,        // stop reading from the client (slow reader)
  SchedulerNoEnd,     // schedulers end without the ended event
};

enum class DropWhen { AtAccept, AfterLoginRequest, AfterLoginResponse, AfterMessages, OnCode, MidMessage };

struct Fault {
  FaultKind kind = FaultKind::NoResponse;
  int code = -1;       // command code to match, -1 = any
  int64_t ioctl = -1;  // IOCTL code to match (command 0x47), -1 = any
  int ctx = -1;        // context to match, -1 = any
  int channel = -1;    // destination channel to match, -1 = any
  uint32_t value = 0;
  uint32_t ms = 0;
  DropWhen when = DropWhen::OnCode;
  uint32_t count = 0;  // AfterMessages: after this many client messages; MidMessage: bytes written
  bool rst = false;
  bool persistent = false;  // false = one shot
};

struct ChannelState {
  uint8_t number = 0;
  uint32_t rateBps = 0;
  bool pass = false;      // forwarding to clients (0x4D 5)
  bool acceptAll = true;  // 0x4B
  uint8_t errorLevel = 1;
  bool listenOnly = false;
  uint32_t rxFrames = 0, txFrames = 0;
  bool usdtRegistered = false;
};

class Engine;

// The identifier with its two 11-bit fields (bits 0-10 and 11-21) exchanged, bits 22-28 kept.
inline uint32_t Swap11BitFields(uint32_t id) {
  return (id & 0x1FC00000u) | ((id & 0x7FFu) << 11) | ((id & 0x3FF800u) >> 11);
}

class Simulator {
 public:
  explicit Simulator(SimConfig cfg = {});
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Binds, listens and starts the loop thread. Returns false (with a reason)
  // when the address cannot be used.
  bool start(std::string* error = nullptr);
  void stop();
  bool running() const;
  uint16_t port() const;
  std::string address() const;

  // Recorder.
  std::vector<ReceivedMessage> received() const;
  void clearReceived();
  // Waits until pred holds for the recorded messages. timeoutMs of real time is a safety bound for a broken
  // test: a test never counts on reaching it (to show that something was not sent, use a barrier, Wire.h).
  bool waitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& pred, int timeoutMs = 30000);
  // Waits until at least n messages were recorded.
  bool waitForCount(size_t n, int timeoutMs = 30000);

  // Faults.
  void inject(const Fault& f);
  void clearFaults();

  // A node on the segment of device channel `ch` sends a frame: every channel
  // on that segment receives it (mode given, default 0x00 = received frame).
  void sendFrame(uint8_t ch, uint32_t id, const Bytes& data, uint8_t mode = 0, uint8_t status = 0,
                 bool extendedId = false);
  // A card event from channel `srcCh` (src 1) or any other source.
  void sendEvent(uint8_t src, uint8_t srcCh, uint8_t code, const Bytes& data, bool bypassGate = true);
  // Raw bytes to one connection (0 = every connection), unframed.
  void sendRaw(const Bytes& bytes, uint32_t connection = 0);
  // Runs script lines (see README) on the loop thread; returns the errors found.
  std::vector<std::string> runScript(const std::string& text);
  // Replays frames from replay-script text (see README); loop repeats it without end.
  bool startReplay(const std::string& text, bool loop, std::string* error = nullptr);

  // Manual clock: moves time forward, firing every timer that falls due, in order.
  void advance(uint32_t ms);
  uint64_t nowUs() const;
  uint32_t deviceTimestamp() const;

  std::vector<ConnectionInfo> connections() const;
  std::optional<ChannelState> channel(uint8_t ch) const;
  std::optional<Bytes> storedProgram(const std::string& name) const;
  const SimConfig& config() const { return cfg_; }

 private:
  SimConfig cfg_;
  std::unique_ptr<Engine> engine_;
};

// Profiles.
bool LoadProfile(const std::string& nameOrPath, std::vector<ChannelConfig>& out, std::string* error);
bool ParseProfileText(const std::string& text, std::vector<ChannelConfig>& out, std::string* error);

}  // namespace ksim
