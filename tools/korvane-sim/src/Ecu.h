// A simulated ECU on a virtual bus: its own ISO-TP peer on CAN (or plain
// frames on J1850) and service answers computed from its state.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "korvane_sim/Wire.h"

namespace ksim {

class Engine;

struct EcuRule {
  Bytes pattern;  // request bytes; wildcard positions in `wild`
  std::vector<bool> wild;
  Bytes answer;                                 // may hold $n references (see refs)
  std::vector<std::pair<size_t, size_t>> refs;  // (answer position, request byte index) replaced at run time
  std::vector<size_t> frameStarts;              // J1850: answer positions where a further frame begins (`;`)
  int pending = 0;                              // 0x78 answers before the final one
  uint32_t pendingMs = 100;
  bool silent = false;
};

class Ecu {
 public:
  Ecu(Engine& e, std::string name, uint8_t ch);
  const std::string& name() const { return name_; }
  uint8_t channel() const { return ch_; }
  void onFrame(const DataFrame& f);

  // Addressing.
  struct Address {
    uint32_t req = 0;
    uint32_t resp = 0;
  };
  std::vector<Address> physical;                        // request -> response id
  std::vector<std::pair<uint32_t, size_t>> functional;  // functional id -> index of the physical address answering it
  uint8_t functionalExtAddr = 0xFE;                     // extended address byte used with functional id 0x101
  uint32_t uudt = 0;
  bool j1850 = false;
  uint32_t j1850Req = 0, j1850Resp = 0;
  bool obd = true;
  int functionalIndex = 0;  // answers to functional requests are spread 10 ms apart by this index

  // State.
  bool silent = false;
  uint8_t session = 1;
  bool unlocked = false;
  uint8_t seedLevel = 0;
  uint16_t seed = 0x1234;
  bool acceptAnyKey = false;  // security access: any key unlocks (default rule: key = seed XOR 0xFFFF)
  std::vector<std::pair<uint32_t, uint8_t>> dtcs;  // 3-byte DTC, status
  std::map<uint16_t, Bytes> dids;
  std::map<uint8_t, Bytes> pids;
  std::map<uint8_t, Bytes> freezePids;  // mode 02 values that differ from mode 01's
  std::string vin = "1KSIM000000000001";
  std::vector<EcuRule> rules;
  uint32_t p2Ms = 5;
  uint8_t periodicFormat = 2;  // periodic answers of 0x2A: 1 = "6A PID data", 2 = "PID data"
  struct PeriodicData {
    Bytes bytes;                   // after the identifier
    std::vector<size_t> counters;  // positions of the message counter in bytes
  };
  std::map<uint8_t, PeriodicData> periodicData;  // 0x2A message contents by periodic identifier

  // Transport faults of this ECU.
  bool noFlowControl = false;  // never answers a first frame
  int flowControlWaits = 0;    // FC WAIT frames before the CTS
  bool waitsEachBlock = false; // the waits come before every block's flow control too, not the first only
  bool flowControlOverflow = false;
  bool wrongSequence = false;  // second consecutive frame of each answer carries a wrong number
  uint32_t cfGapMs = 0;        // extra gap between consecutive frames
  bool repeatFirstCf = false;  // the first consecutive frame of each answer goes out twice
  int dropCf = 0;              // this consecutive frame of each answer (from 1; -1 the last) is never sent
  uint32_t overstate = 0;      // a segmented answer's first frame announces this many bytes more than are sent
  bool segmentAll = false;     // every answer goes out as a first frame, one that a single frame carries too
  bool badFirstFrame = false;  // an answer a single frame carries goes out first as a first frame announcing it, then
                               // as that single frame
  uint8_t flowStatus = 0;      // its flow control to a segmented request carries this byte (0x33 to 0x3F: reserved)
  uint8_t fcBlockSize = 0;     // the block size and separation time of its "continue to send"
  uint8_t fcStmin = 0;

  std::optional<Bytes> answer(const Bytes& req, bool functionalReq, int& pending);

 private:
  void request(const Bytes& req, uint32_t respId, bool functionalReq, uint32_t testerId);
  void sendAnswer(const Bytes& a, uint32_t respId, uint32_t testerId);
  void sendFrame(uint32_t id, Bytes data, bool pad = true);
  void txStep();
  const EcuRule* ruleFor(const Bytes& req) const;
  static Bytes ruleAnswer(const EcuRule& r, const Bytes& req);
  std::optional<Bytes> obdAnswer(const Bytes& req);
  std::optional<Bytes> pidValue(uint8_t pid) const;
  std::optional<Bytes> freezeFrameValue(uint8_t pid) const;
  Bytes groupBitmap(uint8_t mode, uint8_t group) const;
  std::optional<Bytes> groupsAnswer(const Bytes& req) const;
  Bytes periodicMessage(uint8_t pid);
  void startPeriodic(uint8_t pid, uint32_t ms, uint32_t respId, uint32_t testerId);
  std::vector<Bytes> j1850Answers(const Bytes& req);
  std::optional<Bytes> gmlanOrExtra(const Bytes& req, bool functionalReq, uint32_t respId, uint32_t testerId,
                                    bool& handled);
  void sendUudt(const Bytes& data);
  void sendFlowControl(uint32_t respId, int waitsLeft);
  std::map<uint8_t, uint64_t> periodic2A_;
  std::map<uint8_t, uint8_t> periodicCount_;  // message counter of each periodic identifier
  std::map<uint8_t, uint64_t> periodicAA_;
  uint64_t roeTimer_ = 0;
  uint32_t curResp_ = 0, curTester_ = 0;
  bool sentWrongSn_ = false;
  int cfIndex_ = 0;  // consecutive frames of the answer under way so far

  Engine& e_;
  std::string name_;
  uint8_t ch_;
  bool ext29_ = false;

  struct Rx {
    uint32_t reqId = 0;
    uint32_t respId = 0;
    Bytes buf;
    size_t len = 0;
    uint8_t sn = 1;
    bool active = false;
    uint8_t blockLeft = 0;  // consecutive frames of the current block still to come (0: no blocks)
  } rx_;
  struct Tx {
    uint32_t id = 0;
    uint32_t tester = 0;
    Bytes payload;
    size_t off = 0;
    uint8_t sn = 1;
    bool waitingFc = false;
    uint8_t bsLeft = 0;
    uint8_t stmin = 0;
    uint64_t timer = 0;
    bool active = false;
  } tx_;
  std::vector<std::pair<Bytes, std::pair<uint32_t, uint32_t>>> queued_;

 public:
  void setExt29(bool v) { ext29_ = v; }
  void setChannel(uint8_t ch) { ch_ = ch; }
};

void CreateDefaultEcus(Engine& e, std::vector<std::unique_ptr<Ecu>>& out);

}  // namespace ksim
