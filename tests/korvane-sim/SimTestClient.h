// A small raw Korvane client for the simulator's tests. It lays out its
// messages byte by byte on its own (it does not use the simulator's codec),
// so a misreading of the wire format on either side fails a test.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace simtest {

using Bytes = std::vector<uint8_t>;

// Real milliseconds after which a wait for something the test set in motion is taken to be broken. A test never
// counts on reaching it: it fails there. That something was not sent is shown with the simulator's barrier.
constexpr int kSafetyBoundMs = 30000;

// The simulator's barrier command, laid out here on its own: address, code.
constexpr uint8_t kBarrierAddr = 0xFE;
constexpr uint8_t kBarrierCode = 0x01;

// Polls a condition on observable state (the simulator's counters) until it holds; false at the safety bound.
inline bool WaitUntil(const std::function<bool()>& pred, int boundMs = kSafetyBoundMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

struct Msg {
  uint8_t src = 0, srcCh = 0, dst = 0, dstCh = 0, type = 0, reserved = 0;
  uint16_t length = 0;
  Bytes body;  // `length` bytes
  Bytes raw;   // as read, with padding
  uint8_t code() const { return body.empty() ? 0 : body[0]; }
  uint8_t ctx() const { return body.size() > 1 ? body[1] : 0; }
  uint32_t status() const {
    return body.size() >= 8 ? (uint32_t(body[4]) << 24 | uint32_t(body[5]) << 16 | uint32_t(body[6]) << 8 | body[7])
                            : 0xFFFFFFFF;
  }
  Bytes result() const { return body.size() > 8 ? Bytes(body.begin() + 8, body.end()) : Bytes{}; }
  // data frames
  uint32_t id() const {
    uint32_t v = 0;
    for (size_t i = 0; i < body[0]; ++i) v = (v << 8) | body[16 + i];
    return v;
  }
  uint8_t mode() const { return body[5]; }
  uint8_t frameStatus() const { return body[7]; }
  uint32_t timestamp() const {
    return uint32_t(body[8]) << 24 | uint32_t(body[9]) << 16 | uint32_t(body[10]) << 8 | body[11];
  }
  Bytes data() const {
    size_t dl = size_t(body[2]) << 8 | body[3];
    return Bytes(body.begin() + 16 + body[0], body.begin() + 16 + body[0] + dl);
  }
  Bytes eventData() const { return body.size() > 8 ? Bytes(body.begin() + 8, body.end()) : Bytes{}; }
  std::string describe() const {
    char b[96];
    std::snprintf(b, sizeof b, "type %u from %02X/%02X length %u code %02X", type, src, srcCh, length, code());
    return b;
  }
};

inline void Be16(Bytes& b, uint16_t v) {
  b.push_back(uint8_t(v >> 8));
  b.push_back(uint8_t(v));
}
inline void Be32(Bytes& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}
inline uint32_t RdBe32(const Bytes& b, size_t o) {
  return uint32_t(b[o]) << 24 | uint32_t(b[o + 1]) << 16 | uint32_t(b[o + 2]) << 8 | b[o + 3];
}

class RawClient {
 public:
  ~RawClient() { close(); }
  bool connect(uint16_t port, const char* addr = "127.0.0.1") {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    inet_pton(AF_INET, addr, &sa.sin_addr);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return false;
    int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return true;
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd() const { return fd_; }

  void sendBytes(const Bytes& b) {
    size_t off = 0;
    while (off < b.size()) {
      ssize_t n = ::send(fd_, b.data() + off, b.size() - off, MSG_NOSIGNAL);
      if (n <= 0) return;
      off += size_t(n);
    }
  }
  // A message padded to four bytes (pad=false: exactly header + body).
  static Bytes Build(uint8_t srcCh, uint8_t dst, uint8_t dstCh, uint8_t type, const Bytes& body, bool pad = true) {
    Bytes b{3, srcCh, dst, dstCh};
    Be16(b, uint16_t(body.size()));
    b.push_back(type);
    b.push_back(0);
    b.insert(b.end(), body.begin(), body.end());
    if (pad)
      while (b.size() % 4) b.push_back(0);
    return b;
  }
  void command(uint8_t dst, uint8_t dstCh, uint8_t code, uint8_t ctx, const Bytes& params, bool pad = true) {
    Bytes body{code, ctx, 0, 0};
    body.insert(body.end(), params.begin(), params.end());
    sendBytes(Build(cid, dst, dstCh, 1, body, pad));
  }
  void ioctl(uint8_t ch, uint32_t code, const Bytes& data, uint8_t ctx = 0) {
    Bytes p;
    Be32(p, code);
    p.insert(p.end(), data.begin(), data.end());
    command(1, ch, 0x47, ctx, p);
  }
  // Data frame: CAN 11-bit (idLen 2) unless idLen says otherwise.
  void frame(uint8_t dst, uint8_t ch, uint32_t id, const Bytes& data, uint8_t idLen = 2, uint8_t idBits = 11,
             uint8_t mode = 0x80, uint8_t status = 0) {
    Bytes body{idLen, idBits};
    Be16(body, uint16_t(data.size()));
    body.insert(body.end(), {0, mode, 0, status, 0, 0, 0, 0, 0, 0, 0, 0});
    for (int i = idLen - 1; i >= 0; --i) body.push_back(uint8_t(id >> (8 * i)));
    body.insert(body.end(), data.begin(), data.end());
    sendBytes(Build(cid, dst, ch, 3, body));
  }
  void event(uint8_t ch, uint8_t code, const Bytes& data) {
    Bytes body{code, 0, 0, 0, 0, 0, 0, 0};
    body.insert(body.end(), data.begin(), data.end());
    sendBytes(Build(cid, 3, ch, 4, body));
  }

  // Reads one whole message; nullopt on close (or at the bound, when the test is broken).
  std::optional<Msg> read(int timeoutMs = kSafetyBoundMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (buf_.size() >= 8) {
        size_t len = size_t(buf_[4]) << 8 | buf_[5];
        size_t need = 8 + ((len + 3) & ~size_t(3));
        if (buf_.size() >= need) {
          Msg m;
          m.src = buf_[0];
          m.srcCh = buf_[1];
          m.dst = buf_[2];
          m.dstCh = buf_[3];
          m.length = uint16_t(len);
          m.type = buf_[6];
          m.reserved = buf_[7];
          m.body.assign(buf_.begin() + 8, buf_.begin() + 8 + len);
          m.raw.assign(buf_.begin(), buf_.begin() + need);
          buf_.erase(buf_.begin(), buf_.begin() + need);
          return m;
        }
      }
      if (!fill(deadline)) return std::nullopt;
    }
  }
  // Next message of a type (skipping others); nullopt on close.
  std::optional<Msg> readType(uint8_t type, int timeoutMs = kSafetyBoundMs) {
    for (;;) {
      auto m = read(timeoutMs);
      if (!m || m->type == type) return m;
    }
  }
  // Sends the simulator's barrier and reads up to its answer: every message the simulator sent on this
  // connection before it read the barrier (all that earlier messages, API calls and advance() caused).
  // nullopt when the connection closed first.
  std::optional<std::vector<Msg>> untilBarrier() {
    Bytes token;
    Be32(token, ++barriers_);
    command(kBarrierAddr, 0, kBarrierCode, uint8_t(barriers_), token);
    std::vector<Msg> before;
    for (;;) {
      auto m = read();
      if (!m) return std::nullopt;
      if (m->type == 2 && m->src == kBarrierAddr && m->code() == kBarrierCode && m->result() == token) return before;
      before.push_back(std::move(*m));
    }
  }
  // Data frames among the messages before the barrier's answer.
  std::optional<std::vector<Msg>> framesUntilBarrier() {
    auto all = untilBarrier();
    if (!all) return std::nullopt;
    std::vector<Msg> frames;
    for (auto& m : *all)
      if (m.type == 3) frames.push_back(std::move(m));
    return frames;
  }
  // Nothing was sent: the barrier's answer is the next message on the connection.
  ::testing::AssertionResult quiet() {
    auto before = untilBarrier();
    if (!before) return ::testing::AssertionFailure() << "the connection closed before the barrier was answered";
    if (before->empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << before->size() << " message(s) came first: " << before->front().describe();
  }
  // Nothing has arrived so far (no wait: only for a simulator that, by its own counters, has sent nothing).
  bool nothingArrived() {
    if (!buf_.empty()) return false;
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
  }
  // True when the peer closed the connection (false at the bound).
  bool peerClosed(int waitMs = kSafetyBoundMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!closed_ && fill(deadline)) {
    }
    return closed_;
  }
  size_t buffered() const { return buf_.size(); }

  uint8_t login() {
    command(2, 0, 0x50, 0, Bytes(48, 0));
    auto m = read();
    if (!m || m->type != 2 || m->length != 12) return 0;
    cid = m->body[8];
    return cid;
  }
  std::optional<Msg> configure() {
    command(2, 0, 0x03, 0, {});
    return read();
  }
  bool open(uint16_t port) { return connect(port) && login() != 0 && configure().has_value(); }

  uint8_t cid = 0;

 private:
  bool fill(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, int(left.count())) <= 0) return false;
    uint8_t tmp[65536];
    ssize_t n = ::recv(fd_, tmp, sizeof tmp, 0);
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    buf_.insert(buf_.end(), tmp, tmp + n);
    return true;
  }
  int fd_ = -1;
  uint32_t barriers_ = 0;
  Bytes buf_;
  bool closed_ = false;
};

}  // namespace simtest

#include "korvane_sim/Simulator.h"

namespace simtest {

// A started simulator (manual clock) with one logged-in, configured client.
struct Bench {
  explicit Bench(ksim::SimConfig cfg = {}) : sim(std::move(cfg)) {
    started = sim.start();
    if (started) ready = c.open(sim.port());
  }
  // Opens forwarding (0x4D 5) on the channels and consumes the answers.
  void pass(std::initializer_list<uint8_t> chans) {
    for (uint8_t ch : chans) {
      c.command(1, ch, 0x4D, 0, {5});
      c.readType(2);
    }
  }
  // Next data frame (skipping other messages).
  std::optional<Msg> frame(int timeoutMs = kSafetyBoundMs) { return c.readType(3, timeoutMs); }
  ksim::Simulator sim;
  RawClient c;
  bool started = false;
  bool ready = false;
};

// Body of one scheduler message: header + record.
inline Bytes SchedMessage(uint32_t delay, uint32_t count, uint32_t period, uint16_t flags, uint8_t ch, uint32_t id,
                          const Bytes& data) {
  Bytes b;
  Be32(b, delay);
  Be32(b, count);
  Be32(b, period);
  Be16(b, flags);
  b.push_back(ch);
  b.push_back(0);
  Bytes rec{2, 11};
  Be16(rec, uint16_t(data.size()));
  rec.insert(rec.end(), {0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  rec.push_back(uint8_t(id >> 8));
  rec.push_back(uint8_t(id));
  rec.insert(rec.end(), data.begin(), data.end());
  while (rec.size() % 4) rec.push_back(0);
  b.insert(b.end(), rec.begin(), rec.end());
  return b;
}

}  // namespace simtest
