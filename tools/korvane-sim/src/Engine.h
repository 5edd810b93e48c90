// The simulator's loop thread and the device state it owns. Only the loop
// thread touches the members below the "loop-thread state" line; the public
// Simulator calls reach them through call()/post().
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "korvane_sim/Simulator.h"

namespace ksim {

// Response statuses of the device.
enum Status : uint32_t { kOk = 0, kFail = 1, kBadParam = 4, kNoChannel = 5, kUnsupported = 26, kAlready = 32 };

struct OutMsg {
  Bytes bytes;
  bool droppable = false;
};

struct Conn {
  uint32_t serial = 0;
  int fd = -1;
  Bytes in;
  std::deque<OutMsg> out;
  size_t outBytes = 0;
  size_t outOff = 0;
  uint8_t cid = 0;
  bool loggedIn = false;
  bool configured = false;
  bool open = true;
  bool closing = false;  // closeConn is flushing the last output
  bool everLoggedIn = false;
  uint32_t msgCount = 0;
  bool skipPad = false;  // after an unpadded download block up to 3 zero bytes may follow
  uint64_t dropped = 0;
  bool stopReading = false;
  uint64_t bytesWritten = 0;
};

struct Chan {
  ChannelConfig def;
  uint32_t rate = 0;
  bool pass = false;
  bool acceptAll = true;
  uint8_t errLevel = 1;
  bool listenOnly = false;
  bool selfTest = false;
  bool noRetry = false;
  uint8_t btr0 = 0, btr1 = 0;
  uint8_t outputCtrl = 0, transceiver = 0, loadRes = 0x03, termination = 1;
  uint8_t vpwmHeader = 3;
  uint8_t pwmNode = 0;
  uint8_t linMode = 0, linV1 = 0, linV2 = 0;
  uint8_t ioA = 0, ioB = 0;
  bool noAck = false;  // nobody acknowledges on this bus
  uint32_t ackFails = 0;
  bool busOff = false;
  uint32_t pendingRate = 0;  // set by rate IOCTLs, applied by 0x11100001 / CMD_INIT
  uint32_t rx = 0, tx = 0, rxLost = 0, txLost = 0, rxErr = 0, txErr = 0;
  // bus load
  uint64_t windowStartUs = 0;
  double busyBits = 0;
  uint64_t slot = 0;
  double slotBits = 0;
  uint32_t peak = 0;
  // report fields fixed by the script (avg, peak, rx, tx, rx lost, tx lost, rx errors, tx errors)
  std::optional<uint32_t> fixedReport[8];
  // LIN
  std::map<uint8_t, Bytes> linResp;
  std::map<uint8_t, Bytes> linLastSent;
  std::map<uint8_t, Bytes> linSlave;  // answers of simulated slave nodes on this bus
  uint8_t linFrameFlags[64] = {};
  struct LinEntry {
    uint32_t delay01ms = 0;
    uint8_t kind = 0;
    std::vector<uint8_t> ids;
  };
  struct LinTable {
    std::string name;
    std::vector<LinEntry> entries;
  };
  std::vector<LinTable> linTables;
  std::string linRunning;
  size_t linPos = 0;
  uint64_t linTimer = 0;
  bool isCan() const { return def.bus == 2; }
  bool isLin() const { return def.bus == 11; }
  bool isJ1850() const { return def.bus == 3; }
  bool isMessage() const { return def.bus == 2 || def.bus == 3 || def.bus == 7 || def.bus == 11; }
};

struct SchedMsg {
  uint32_t delay = 0, count = 1, period = 0;
  uint16_t flags = 0;
  uint8_t ch = 0;
  DataFrame frame;
};

struct Sched {
  uint32_t number = 0;
  uint32_t conn = 0;
  uint8_t id = 0;
  uint8_t ch = 0;
  uint32_t repeat = 1;
  bool critical = false;
  std::vector<SchedMsg> msgs;
  uint32_t rep = 0;
  size_t idx = 0;
  uint32_t sent = 0;
  uint64_t timer = 0;
};

struct UsdtReg {
  uint32_t conn = 0;
  uint8_t action = 1, opt1 = 4, opt2 = 0;
  std::vector<uint32_t> ids;
  bool ex = false;
  uint32_t bs = 0, reqId = 0, respId = 0, uudtId = 0;
};

struct UsdtTx {
  uint32_t conn = 0;
  uint8_t ch = 0;
  uint32_t id = 0;
  bool ext29 = false;
  bool extAddr = false;
  uint8_t addr = 0;
  Bytes payload;  // without the address byte
  size_t off = 0;
  uint8_t sn = 1;
  uint32_t bsLeft = 0;
  uint8_t stmin = 0;
  uint64_t timer = 0;
  int waits = 0;
  bool waitingFc = false;
};

struct UsdtRx {  // device-side watch of a multi-frame answer (for FC and error events)
  uint32_t respId = 0;
  uint8_t expectSn = 1;
  size_t remaining = 0;
  uint64_t timer = 0;
};

struct Upload {
  uint8_t handle = 0;
  std::string name;
  uint32_t size = 0;
  Bytes data;
  uint16_t nextBlock = 0;
  uint32_t conn = 0;
  bool active = false;
};

struct Block {
  uint8_t channel = 0;
  uint32_t conn = 0;
  std::string program;
  std::vector<std::string> script;  // declarative lines, empty = default reactions
  std::vector<uint64_t> timers;
};

class Ecu;

class Engine {
 public:
  explicit Engine(const SimConfig& cfg);
  ~Engine();
  bool start(std::string* err);
  void stop();
  bool running() const { return running_; }
  uint16_t port() const { return port_; }
  std::string address() const { return cfg_.bind; }

  void call(const std::function<void()>& fn);  // runs fn on the loop thread and waits

  // recorder (any thread)
  std::vector<ReceivedMessage> received() const;
  void clearReceived();
  bool waitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& pred, int timeoutMs);

  // ---- loop-thread API ----
  uint64_t now() const;
  uint32_t timestamp() const;
  uint64_t addTimer(uint64_t delayUs, std::function<void()> fn);
  void cancelTimer(uint64_t& id);
  void defer(std::function<void()> fn);
  void advanceLoop(uint32_t ms);
  void log(const std::string& line);

  // output
  Conn* conn(uint32_t serial);
  void send(Conn& c, Bytes msg, bool droppable);
  void sendRawTo(uint32_t serial, const Bytes& b);
  void closeConn(Conn& c, bool rst, const std::string& why);
  void respond(Conn& c, const FrameHeader& cmd, uint8_t code, uint8_t ctx, uint32_t status, Bytes result,
               uint32_t ioctl = 0, bool isIoctl = false);
  void sendEventTo(Conn& c, uint8_t src, uint8_t srcCh, uint8_t code, const Bytes& data);
  void broadcastEvent(uint8_t src, uint8_t srcCh, uint8_t code, const Bytes& data);
  void cardEvent(uint8_t ch, uint8_t code, const Bytes& data, bool bypassGate);

  // bus
  Chan* chan(uint8_t n);
  void transmit(uint8_t ch, DataFrame f, uint32_t echoTo, bool echo);  // channel transmits on its bus
  void nodeTransmit(int segment, DataFrame f, const Ecu* from);        // a simulated node transmits
  void deliverFrame(uint8_t ch, const DataFrame& f, uint32_t onlyConn);
  double frameBits(const Chan& c, const DataFrame& f) const;
  void accountLoad(Chan& c, double bits);
  uint32_t currentLoad(Chan& c, uint32_t* peak);

  // faults
  std::vector<Fault> faults_;
  void addFault(const Fault& f);
  const Fault* matchFault(FaultKind k, uint8_t code, uint8_t ctx, uint8_t ch, uint32_t ioctl, bool isIoctl,
                          bool consume);

  // scripts
  std::vector<std::string> runScript(const std::string& text);

  // state queries
  std::vector<ConnectionInfo> connectionInfos() const;
  std::optional<ChannelState> channelState(uint8_t ch) const;
  std::optional<Bytes> storedProgram(const std::string& name) const;

  SimConfig cfg_;
  std::vector<ChannelConfig> profile_;

 private:
  void loop();
  void wake();
  void acceptAll();
  void readConn(Conn& c);
  void writeConn(Conn& c);
  void parseInput(Conn& c);
  void record(ReceivedMessage m);
  void handleMessage(Conn& c, const FrameHeader& h, const uint8_t* body, const Bytes& raw);
  void answerBarrier(Conn& c, const FrameHeader& h, const uint8_t* body);
  void runDueTimers(uint64_t upTo);
  void runDeferred();
  void reapClosed();
  void flushHeld();
  void onConnClosed(Conn& c);

 public:
  // command handling (Commands.cpp)
  void handleCommand(Conn& c, const FrameHeader& h, const Bytes& body, ReceivedMessage& m);
  void handleBusLoad(Conn& c, const FrameHeader& h, uint8_t code, uint8_t ctx, const Bytes& p, ReceivedMessage& m);
  bool scriptBusLoad(const std::vector<std::string>& t, std::string& error);
  const Bytes* linSlaveAnswer(const Chan& c, uint8_t id) const;
  bool scriptLinSlave(const std::vector<std::string>& t, std::string& error);
  // ECU script lines: true when t is one of them; errors go to err.
  bool scriptEcuLine(const std::vector<std::string>& t, const std::function<void(const std::string&)>& err);
  std::vector<Ecu*> ecusNamed(const std::string& name);
  void placeJ1850Answer(Ecu& e);
  void handleIoctl(Conn& c, const FrameHeader& h, uint8_t ctx, uint32_t code, const Bytes& p, ReceivedMessage& m);
  void handleClientData(Conn& c, const FrameHeader& h, const DataFrame& f, ReceivedMessage& m);
  void handleClientEvent(Conn& c, const FrameHeader& h, const Bytes& body, ReceivedMessage& m);
  Bytes configResult() const;
  void applyRate(Chan& ch, uint32_t bps);

  // schedulers (Schedulers.cpp)
  uint32_t startScheduler(Conn& c, const FrameHeader& h, uint8_t ctx, const Bytes& p, uint32_t& number);
  bool stopScheduler(uint32_t number);
  void schedFire(uint32_t number);
  void stopConnSchedulers(uint32_t conn);

  // USDT (Usdt.cpp)
  uint32_t usdtRegister(Conn& c, const FrameHeader& h, const Bytes& p);
  void usdtTransmit(Conn& c, const FrameHeader& h, const DataFrame& f);
  void usdtStep(uint8_t ch);
  void usdtOnRx(uint8_t ch, const DataFrame& f);
  void usdtError(uint8_t ch, uint32_t conn, uint8_t kind, uint32_t id);
  void usdtErrorNow(uint8_t ch, uint32_t conn, uint8_t kind, uint32_t id);
  void usdtSendFrame(uint8_t ch, uint32_t conn, uint32_t id, bool ext29, Bytes data, uint8_t padOpt);
  void usdtFinish(uint8_t ch);
  bool usdtIsResponse(uint8_t ch, uint32_t req, uint32_t resp) const;
  uint32_t usdtTesterId(uint8_t ch, uint32_t resp) const;

  // program blocks (Blocks.cpp)
  void blockEvent(Conn& c, Block& b, uint8_t code, const Bytes& data);
  void startBlock(Block& b);
  void stopBlock(uint8_t channel);
  void blockSend(Block& b, const std::string& action);
  void blockOnFrame(uint8_t ch, const DataFrame& f);

  // LIN (Lin.cpp)
  void linStart(Chan& c, const std::string& name);
  void linStop(Chan& c);
  void linStep(uint8_t ch);
  void linHeader(Chan& c, uint8_t id, bool fromSchedule);

  // generator and replay (Generator.cpp)
  void startGenerator();
  bool startReplay(const std::string& text, bool loop, std::string* error);
  bool parseFrameFields(const std::vector<std::string>& toks, size_t from, uint8_t& ch, DataFrame& f,
                        std::string* error);
  std::vector<uint64_t> generatorTimers_;

  // ---- loop-thread state ----
  std::map<uint32_t, std::unique_ptr<Conn>> conns_;
  std::map<uint8_t, Chan> chans_;
  std::map<uint32_t, Sched> scheds_;
  uint32_t nextSchedNumber_ = 1;
  std::map<uint8_t, UsdtReg> usdt_;
  std::map<uint8_t, std::deque<UsdtTx>> usdtTx_;
  std::map<uint64_t, UsdtRx> usdtRx_;        // key: channel << 32 | response id
  std::map<uint8_t, uint32_t> usdtLastReq_;  // last request id per channel
  std::map<uint8_t, uint32_t> usdtLastConn_;
  // The transmitter's limit of flow-control waits of one message; past it the message is given up, with a
  // time-out error event unless silent.
  int usdtWaitLimit_ = 10;
  bool usdtWaitLimitSilent_ = false;
  // `usdt errors`: the service's error events left out, or sent this many ms after their cause.
  bool usdtErrorsSilent_ = false;
  uint32_t usdtErrorDelayMs_ = 0;
  std::map<std::string, Bytes> programs_;
  Upload upload_;
  uint8_t nextHandle_ = 1;
  std::map<uint8_t, Block> blocks_;
  std::vector<std::unique_ptr<Ecu>> ecus_;
  uint8_t nextCid_ = 1;
  uint32_t nextSerial_ = 1;
  uint64_t startUs_ = 0;
  void beginBatch() { batching_ = true; }
  void endBatch();
  bool coalesce_ = false;
  bool batching_ = false;    // a burst of frames is queued and leaves in joined writes at its end
  bool holdWrites_ = false;  // while a client message is handled: it is recorded before any answer leaves

 private:
  std::atomic<bool> running_{false};
  uint16_t port_ = 0;
  int listenFd_ = -1;
  int wakeFd_[2] = {-1, -1};
  std::thread thread_;
  std::atomic<bool> quit_{false};
  bool stopped_ = false;

  std::mutex taskMu_;
  std::deque<std::function<void()>> tasks_;

  struct Timer {
    uint64_t id;
    std::function<void()> fn;
  };
  std::multimap<uint64_t, Timer> timers_;
  std::map<uint64_t, uint64_t> timerDue_;
  uint64_t nextTimerId_ = 1;
  std::deque<std::function<void()>> deferred_;
  uint64_t manualNow_ = 0;

  mutable std::mutex recMu_;
  std::condition_variable recCv_;
  std::vector<ReceivedMessage> rec_;
};

}  // namespace ksim
