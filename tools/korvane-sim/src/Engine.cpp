// Loop thread, listener, connections, framing and the recorder.
#include "Engine.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>

#include "Ecu.h"

namespace ksim {
namespace {

uint64_t SteadyUs() {
  return uint64_t(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

bool IsLoopback(const std::string& addr) {
  in_addr a{};
  if (inet_pton(AF_INET, addr.c_str(), &a) != 1) return false;
  return (ntohl(a.s_addr) >> 24) == 127;
}

const char* TypeName(uint8_t t) {
  switch (t) {
    case kTypeCommand: return "cmd";
    case kTypeResponse: return "resp";
    case kTypeData: return "data";
    case kTypeEvent: return "event";
    case kTypeText: return "text";
    default: return "type?";
  }
}

}  // namespace

Engine::Engine(const SimConfig& cfg) : cfg_(cfg) {}

Engine::~Engine() { stop(); }

bool Engine::start(std::string* err) {
  auto fail = [&](const std::string& why) {
    if (err) *err = why;
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    return false;
  };
  if (running_) return true;
  if (stopped_) return fail("a stopped simulator cannot be started again; make a new one");
  std::string perr;
  if (!LoadProfile(cfg_.profile, profile_, &perr)) return fail(perr);
  if (!IsLoopback(cfg_.bind) && !cfg_.allowRemote)
    return fail("refusing to bind " + cfg_.bind +
                ": the device protocol has no authentication; use a loopback "
                "address or allow remote binding explicitly");
  in_addr a{};
  if (inet_pton(AF_INET, cfg_.bind.c_str(), &a) != 1) return fail("bad bind address " + cfg_.bind);
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ < 0) return fail(std::string("socket: ") + std::strerror(errno));
  int one = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr = a;
  sa.sin_port = htons(cfg_.port);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0)
    return fail("bind " + cfg_.bind + ":" + std::to_string(cfg_.port) + ": " + std::strerror(errno));
  if (::listen(listenFd_, 64) != 0) return fail(std::string("listen: ") + std::strerror(errno));
  socklen_t len = sizeof sa;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&sa), &len);
  port_ = ntohs(sa.sin_port);
  if (pipe2(wakeFd_, O_NONBLOCK | O_CLOEXEC) != 0) return fail(std::string("pipe: ") + std::strerror(errno));

  startUs_ = SteadyUs();
  for (const ChannelConfig& s : profile_) {
    Chan c;
    c.def = s;
    c.rate = s.rateBps;
    chans_[s.number] = c;
  }
  if (cfg_.ecus) CreateDefaultEcus(*this, ecus_);
  quit_ = false;
  running_ = true;
  thread_ = std::thread([this] { loop(); });
  std::vector<std::string> errs;
  call([&] {
    if (cfg_.generator) startGenerator();
    if (!cfg_.script.empty()) errs = runScript(cfg_.script);
  });
  for (auto& e : errs) log("script: " + e);
  return true;
}

void Engine::stop() {
  if (!running_) return;
  call([this] {
    for (auto& [s, c] : conns_)
      if (c->open) closeConn(*c, false, "simulator stopped");
  });
  quit_ = true;
  wake();
  if (thread_.joinable()) thread_.join();
  running_ = false;
  stopped_ = true;
  if (listenFd_ >= 0) ::close(listenFd_);
  listenFd_ = -1;
  for (int& fd : wakeFd_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void Engine::wake() {
  if (wakeFd_[1] >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t r = ::write(wakeFd_[1], &b, 1);
  }
}

void Engine::call(const std::function<void()>& fn) {
  if (!running_ || std::this_thread::get_id() == thread_.get_id()) {
    if (std::this_thread::get_id() == thread_.get_id()) fn();
    else if (!running_) fn();  // not started (or stopped): no loop thread to race with
    return;
  }
  std::promise<void> done;
  auto fut = done.get_future();
  {
    std::lock_guard<std::mutex> g(taskMu_);
    tasks_.push_back([&] {
      fn();
      runDeferred();
      done.set_value();
    });
  }
  wake();
  fut.wait();
}

uint64_t Engine::now() const {
  if (cfg_.clock == ClockMode::Manual) return manualNow_;
  return SteadyUs() - startUs_;
}

uint32_t Engine::timestamp() const { return uint32_t(uint64_t(cfg_.timestampStart) + now() / 10); }

uint64_t Engine::addTimer(uint64_t delayUs, std::function<void()> fn) {
  uint64_t id = nextTimerId_++;
  uint64_t due = now() + delayUs;
  timers_.emplace(due, Timer{id, std::move(fn)});
  timerDue_[id] = due;
  return id;
}

void Engine::cancelTimer(uint64_t& id) {
  if (!id) return;
  auto it = timerDue_.find(id);
  if (it != timerDue_.end()) {
    auto range = timers_.equal_range(it->second);
    for (auto t = range.first; t != range.second; ++t)
      if (t->second.id == id) {
        timers_.erase(t);
        break;
      }
    timerDue_.erase(it);
  }
  id = 0;
}

void Engine::defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }

void Engine::runDeferred() {
  // Bounded: a misbehaving chain of deferred work must not hang the loop.
  for (int guard = 0; !deferred_.empty() && guard < 100000; ++guard) {
    auto fn = std::move(deferred_.front());
    deferred_.pop_front();
    fn();
  }
}

void Engine::runDueTimers(uint64_t upTo) {
  for (int guard = 0; guard < 1000000; ++guard) {
    if (timers_.empty() || timers_.begin()->first > upTo) break;
    auto it = timers_.begin();
    if (cfg_.clock == ClockMode::Manual && it->first > manualNow_) manualNow_ = it->first;
    Timer t = std::move(it->second);
    timers_.erase(it);
    timerDue_.erase(t.id);
    t.fn();
    runDeferred();
  }
}

void Engine::advanceLoop(uint32_t ms) {
  // Input that has already arrived is handled at the old time first.
  for (auto& [s, c] : conns_)
    if (c->open && !c->stopReading) readConn(*c);
  runDeferred();
  if (cfg_.clock == ClockMode::Manual) {
    uint64_t target = manualNow_ + uint64_t(ms) * 1000;
    runDueTimers(target);
    manualNow_ = target;
  } else {
    runDueTimers(now());
  }
  bool hold = coalesce_;
  coalesce_ = false;
  for (auto& [s, c] : conns_) {
    if (!c->open) continue;
    if (hold && c->outOff == 0 && c->out.size() > 1) {
      // Held output leaves in a single write, many messages joined.
      OutMsg joined;
      for (auto& o : c->out) joined.bytes.insert(joined.bytes.end(), o.bytes.begin(), o.bytes.end());
      c->out.clear();
      c->out.push_back(std::move(joined));
    }
    writeConn(*c);
  }
  coalesce_ = hold;
  reapClosed();
}

void Engine::log(const std::string& line) {
  if (cfg_.log) cfg_.log(line);
}

void Engine::loop() {
  std::vector<pollfd> fds;
  std::vector<uint32_t> serials;
  while (!quit_) {
    fds.clear();
    serials.clear();
    fds.push_back({wakeFd_[0], POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    for (auto& [s, c] : conns_) {
      if (!c->open) continue;
      short ev = 0;
      if (!c->stopReading) ev |= POLLIN;
      if (!c->out.empty() && !coalesce_) ev |= POLLOUT;
      fds.push_back({c->fd, ev, 0});
      serials.push_back(s);
    }
    int timeout = -1;
    if (!deferred_.empty()) timeout = 0;
    else if (cfg_.clock == ClockMode::Real && !timers_.empty()) {
      uint64_t n = now(), due = timers_.begin()->first;
      timeout = due <= n ? 0 : int(std::min<uint64_t>((due - n + 999) / 1000, 1000));
    }
    int r = ::poll(fds.data(), fds.size(), timeout);
    if (r < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) {
      char buf[256];
      while (::read(wakeFd_[0], buf, sizeof buf) > 0) {
      }
    }
    for (;;) {
      std::function<void()> task;
      {
        std::lock_guard<std::mutex> g(taskMu_);
        if (tasks_.empty()) break;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
    if (fds[1].revents & POLLIN) acceptAll();
    for (size_t i = 0; i < serials.size(); ++i) {
      Conn* c = conn(serials[i]);
      if (!c || !c->open) continue;
      short re = fds[i + 2].revents;
      if (re & (POLLIN | POLLHUP | POLLERR)) readConn(*c);
      if (c->open && (re & POLLOUT)) writeConn(*c);
    }
    runDeferred();
    if (cfg_.clock == ClockMode::Real) runDueTimers(now());
    reapClosed();
  }
}

void Engine::acceptAll() {
  for (;;) {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    auto c = std::make_unique<Conn>();
    c->serial = nextSerial_++;
    c->fd = fd;
    Conn& ref = *c;
    conns_[c->serial] = std::move(c);
    log("conn " + std::to_string(ref.serial) + " accepted");
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
      if (it->kind == FaultKind::DropConnection && it->when == DropWhen::AtAccept) {
        bool rst = it->rst;
        if (!it->persistent) faults_.erase(it);
        closeConn(ref, rst, "fault: drop at accept");
        break;
      }
    }
  }
}

Conn* Engine::conn(uint32_t serial) {
  auto it = conns_.find(serial);
  return it == conns_.end() ? nullptr : it->second.get();
}

void Engine::readConn(Conn& c) {
  uint8_t buf[16384];
  for (;;) {
    ssize_t n = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      c.in.insert(c.in.end(), buf, buf + n);
      parseInput(c);
      if (!c.open || c.stopReading) return;
      continue;
    }
    if (n == 0) {
      closeConn(c, false, "peer closed");
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) closeConn(c, false, std::string("recv: ") + std::strerror(errno));
    return;
  }
}

void Engine::parseInput(Conn& c) {
  size_t pos = 0;
  while (c.open) {
    if (c.skipPad) {
      int skipped = 0;
      while (pos < c.in.size() && skipped < 3 && c.in[pos] == 0) {
        ++pos;
        ++skipped;
      }
      if (pos < c.in.size() || skipped == 3) c.skipPad = false;
      else break;  // need more bytes to decide
    }
    if (c.in.size() - pos < kHeaderSize) break;
    const uint8_t* p = c.in.data() + pos;
    FrameHeader h = FrameHeader::Decode(p);
    if (h.length > kMaxBody) {
      ReceivedMessage m;
      m.connection = c.serial;
      m.timeUs = now();
      m.header = h;
      m.raw.assign(p, p + kHeaderSize);
      m.violations.push_back("length " + std::to_string(h.length) + " above 4096");
      m.summary = "oversized message";
      record(std::move(m));
      closeConn(c, false, "message longer than 4096 bytes");
      return;
    }
    bool unpadded = false;
    if (h.type == kTypeCommand && h.dst == kAddrLoader && c.in.size() - pos > kHeaderSize && p[kHeaderSize] == 0x91)
      unpadded = true;
    size_t need = kHeaderSize + (unpadded ? h.length : Pad4(h.length));
    if (h.type == kTypeCommand && h.dst == kAddrLoader && h.length > 0 && c.in.size() - pos == kHeaderSize)
      break;  // need the command code to know the framing
    if (c.in.size() - pos < need) break;
    Bytes raw(p, p + need);
    pos += need;
    if (unpadded) c.skipPad = true;
    if (h.type == kTypeCommand && h.dst == kAddrSimControl) answerBarrier(c, h, raw.data() + kHeaderSize);
    else handleMessage(c, h, raw.data() + kHeaderSize, raw);
  }
  if (pos) c.in.erase(c.in.begin(), c.in.begin() + std::min(pos, c.in.size()));
}

void Engine::record(ReceivedMessage m) {
  if (!m.summary.empty() || !m.violations.empty()) {
    std::string line = "conn " + std::to_string(m.connection) + " <- " + m.summary;
    for (auto& v : m.violations) line += " [violation: " + v + "]";
    log(line);
  }
  std::lock_guard<std::mutex> g(recMu_);
  if (rec_.size() >= cfg_.maxRecorded) rec_.erase(rec_.begin(), rec_.begin() + rec_.size() / 2);
  rec_.push_back(std::move(m));
  recCv_.notify_all();
}

std::vector<ReceivedMessage> Engine::received() const {
  std::lock_guard<std::mutex> g(recMu_);
  return rec_;
}

void Engine::clearReceived() {
  std::lock_guard<std::mutex> g(recMu_);
  rec_.clear();
}

bool Engine::waitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& pred, int timeoutMs) {
  std::unique_lock<std::mutex> g(recMu_);
  return recCv_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return pred(rec_); });
}

void Engine::flushHeld() {
  holdWrites_ = false;
  for (auto& [s, o] : conns_)
    if (o->open && !o->out.empty()) writeConn(*o);
}

void Engine::handleMessage(Conn& c, const FrameHeader& h, const uint8_t* body, const Bytes& raw) {
  holdWrites_ = true;
  ReceivedMessage m;
  m.connection = c.serial;
  m.timeUs = now();
  m.header = h;
  m.raw = raw;
  m.body.assign(body, body + h.length);
  ++c.msgCount;
  if (h.src != kAddrClient) m.violations.push_back("source " + std::to_string(h.src) + " is not 3 (client)");
  uint8_t expectCh = c.loggedIn ? c.cid : 0;
  if (h.srcCh != expectCh)
    m.violations.push_back("source channel " + std::to_string(h.srcCh) + " is not the client id " +
                           std::to_string(expectCh));
  if (h.reserved != 0) m.violations.push_back("reserved header byte is " + std::to_string(h.reserved));

  char sum[160];
  std::snprintf(sum, sizeof sum, "%s src %02X/%02X dst %02X/%02X len %u", TypeName(h.type), h.src, h.srcCh, h.dst,
                h.dstCh, h.length);
  m.summary = sum;

  // Drop faults keyed on the message count.
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->kind == FaultKind::DropConnection && it->when == DropWhen::AfterMessages && c.msgCount > it->count) {
      bool rst = it->rst;
      if (!it->persistent) faults_.erase(it);
      record(std::move(m));
      flushHeld();
      closeConn(c, rst, "fault: drop after messages");
      return;
    }
  }

  switch (h.type) {
    case kTypeCommand: {
      if (h.length < kCommandHeaderSize) {
        m.violations.push_back("command shorter than its 4-byte header");
        break;
      }
      handleCommand(c, h, m.body, m);
      break;
    }
    case kTypeData: {
      DataFrame f;
      std::string bad = DataFrame::Decode(body, h.length, f);
      if (!bad.empty()) {
        m.violations.push_back(bad);
        break;
      }
      m.frame = f;
      m.summary += " id " + Hex(f.IdBytes(), "") + " [" + Hex(f.data) + "] mode " + Hex(&f.mode, 1);
      if (!c.configured) {
        m.violations.push_back("data frame before the configuration");
        break;
      }
      handleClientData(c, h, f, m);
      break;
    }
    case kTypeEvent: {
      if (h.length < kEventHeaderSize) {
        m.violations.push_back("event shorter than its 8-byte header");
        break;
      }
      m.code = body[0];
      handleClientEvent(c, h, m.body, m);
      break;
    }
    case kTypeText: {
      m.text.assign(reinterpret_cast<const char*>(body), h.length);
      m.summary += " \"" + m.text + "\"";
      if (h.dst != kAddrClient || h.dstCh != c.cid)
        m.violations.push_back("text not addressed to the sender's own client channel");
      if (cfg_.echoText && c.configured) {
        FrameHeader o{kAddrClient, c.cid, kAddrClient, c.cid, 0, kTypeText, 0};
        Bytes b = m.body;
        b.push_back(0);  // terminating zero in the padding, as the client sends it
        Bytes msg = BuildMessage(o, b, uint16_t(m.body.size()));
        send(c, msg, true);
      }
      break;
    }
    default: m.violations.push_back("frame type " + std::to_string(h.type) + " not expected from a client");
  }
  bool bad = !m.violations.empty();
  record(std::move(m));
  flushHeld();
  if (bad && cfg_.strict && c.open) closeConn(c, false, "strict: protocol violation");
}

void Engine::answerBarrier(Conn& c, const FrameHeader& h, const uint8_t* body) {
  // Work the earlier messages set off at once (the first frame of a segmented transfer, an ECU's flow
  // control) is queued before the answer, so nothing they cause can come after it.
  runDeferred();
  if (!c.open) return;
  uint8_t code = h.length > 0 ? body[0] : 0, ctx = h.length > 1 ? body[1] : 0;
  Bytes token;
  if (h.length > kCommandHeaderSize) token.assign(body + kCommandHeaderSize, body + h.length);
  FrameHeader o{kAddrSimControl, h.dstCh, kAddrClient, c.cid, 0, kTypeResponse, 0};
  uint32_t status = code == kBarrierCode ? 0 : 26;
  send(c, BuildMessage(o, ResponseBody(code, ctx, status, token)), false);
  char line[80];
  std::snprintf(line, sizeof line, "conn %u -> barrier %02X ctx %02X", c.serial, code, ctx);
  log(line);
}

void Engine::send(Conn& c, Bytes msg, bool droppable) {
  if (!c.open) return;
  if (droppable && c.outBytes + msg.size() > cfg_.outputLimit) {
    ++c.dropped;
    return;
  }
  c.outBytes += msg.size();
  c.out.push_back({std::move(msg), droppable});
  // In a burst the frames wait for the burst's end (or for 64 KiB of them) and leave joined.
  if (batching_ && droppable && c.outBytes < (64u << 10)) return;
  writeConn(c);
}

void Engine::endBatch() {
  batching_ = false;
  for (auto& [s, c] : conns_)
    if (c->open && !c->out.empty()) writeConn(*c);
}

void Engine::sendRawTo(uint32_t serial, const Bytes& b) {
  for (auto& [s, c] : conns_)
    if (c->open && (serial == 0 || s == serial)) send(*c, b, false);
}

void Engine::writeConn(Conn& c) {
  if (coalesce_ || holdWrites_) return;
  size_t chunk = 0;
  for (const Fault& f : faults_)
    if (f.kind == FaultKind::SplitWrites) chunk = std::max<uint32_t>(1, f.value);
  while (c.open && !c.out.empty()) {
    if (chunk == 0 && c.out.size() > 1) {
      // Several queued messages leave in one write, in order.
      iovec iov[64];
      int k = 0;
      for (auto it = c.out.begin(); it != c.out.end() && k < 64; ++it, ++k) {
        const size_t off = k == 0 ? c.outOff : 0;
        iov[k].iov_base = it->bytes.data() + off;
        iov[k].iov_len = it->bytes.size() - off;
      }
      msghdr mh{};
      mh.msg_iov = iov;
      mh.msg_iovlen = size_t(k);
      ssize_t w = ::sendmsg(c.fd, &mh, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (w < 0) {
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;
        if (!c.closing) closeConn(c, true, std::string("send: ") + std::strerror(errno));
        return;
      }
      c.bytesWritten += size_t(w);
      size_t left = size_t(w);
      while (left > 0 && !c.out.empty()) {
        OutMsg& o = c.out.front();
        const size_t rest = o.bytes.size() - c.outOff;
        if (left < rest) {
          c.outOff += left;
          break;
        }
        left -= rest;
        c.outBytes -= o.bytes.size();
        c.out.pop_front();
        c.outOff = 0;
      }
      continue;
    }
    OutMsg& o = c.out.front();
    size_t left = o.bytes.size() - c.outOff;
    size_t n = chunk ? std::min(chunk, left) : left;
    ssize_t w = ::send(c.fd, o.bytes.data() + c.outOff, n, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (w < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return;
      // The peer is gone. During the final flush of closeConn the close is already under way: just stop.
      if (!c.closing) closeConn(c, true, std::string("send: ") + std::strerror(errno));
      return;
    }
    c.outOff += size_t(w);
    c.bytesWritten += size_t(w);
    if (c.outOff == o.bytes.size()) {
      c.outBytes -= o.bytes.size();
      c.out.pop_front();
      c.outOff = 0;
    }
  }
}

void Engine::closeConn(Conn& c, bool rst, const std::string& why) {
  if (!c.open || c.closing) return;
  c.closing = true;
  bool held = holdWrites_;
  holdWrites_ = false;
  if (!rst) writeConn(c);  // whatever fits still goes out before the FIN
  holdWrites_ = held;
  if (rst) {
    linger lg{1, 0};
    setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
  }
  ::close(c.fd);
  c.fd = -1;
  c.open = false;
  c.out.clear();
  c.outBytes = 0;
  log("conn " + std::to_string(c.serial) + " closed: " + why);
  onConnClosed(c);
}

void Engine::onConnClosed(Conn& c) {
  stopConnSchedulers(c.serial);
  for (auto it = usdt_.begin(); it != usdt_.end();) {
    if (it->second.conn == c.serial) it = usdt_.erase(it);
    else ++it;
  }
  for (auto& [ch, q] : usdtTx_) {
    for (auto it = q.begin(); it != q.end();) {
      if (it->conn == c.serial) {
        cancelTimer(it->timer);
        it = q.erase(it);
      } else ++it;
    }
  }
  std::vector<uint8_t> stopIds;
  for (auto& [ch, b] : blocks_)
    if (b.conn == c.serial) stopIds.push_back(ch);
  for (uint8_t ch : stopIds) stopBlock(ch);
  if (upload_.active && upload_.conn == c.serial) upload_.active = false;
  bool anyLogged = false;
  for (auto& [s, o] : conns_)
    if (o->open && o->loggedIn) anyLogged = true;
  if (!anyLogged && c.loggedIn) {
    for (auto& [n, ch] : chans_) {
      ch.pass = false;
      if (ch.isLin()) linStop(ch);
    }
  }
}

void Engine::reapClosed() {
  size_t closed = 0;
  for (auto& [s, c] : conns_)
    if (!c->open) ++closed;
  while (closed > 64) {
    for (auto it = conns_.begin(); it != conns_.end(); ++it)
      if (!it->second->open) {
        conns_.erase(it);
        break;
      }
    --closed;
  }
}

void Engine::addFault(const Fault& f) {
  if (f.kind == FaultKind::StopReading) {
    // value 0 stops reading from every connection, any other value resumes
    for (auto& [s, c] : conns_) c->stopReading = f.value == 0;
    return;
  }
  if (f.kind == FaultKind::Coalesce) {
    coalesce_ = f.value == 0;
    return;
  }
  if (f.kind == FaultKind::DropConnection && f.when == DropWhen::OnCode && f.code < 0) {
    for (auto& [s, c] : conns_)
      if (c->open) closeConn(*c, f.rst, "fault: drop now");
    return;
  }
  faults_.push_back(f);
}

const Fault* Engine::matchFault(FaultKind k, uint8_t code, uint8_t ctx, uint8_t ch, uint32_t ioctl, bool isIoctl,
                                bool consume) {
  static thread_local Fault copy;
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    const Fault& f = *it;
    if (f.kind != k) continue;
    if (f.code >= 0 && f.code != code) continue;
    if (f.ctx >= 0 && f.ctx != ctx) continue;
    if (f.channel >= 0 && f.channel != ch) continue;
    if (f.ioctl >= 0 && (!isIoctl || uint32_t(f.ioctl) != ioctl)) continue;
    copy = f;
    if (consume && !f.persistent) faults_.erase(it);
    return &copy;
  }
  return nullptr;
}

void Engine::respond(Conn& c, const FrameHeader& cmd, uint8_t code, uint8_t ctx, uint32_t status, Bytes result,
                     uint32_t ioctl, bool isIoctl) {
  if (!c.open) return;
  uint8_t ch = cmd.dstCh;
  if (matchFault(FaultKind::NoResponse, code, ctx, ch, ioctl, isIoctl, true)) {
    log("conn " + std::to_string(c.serial) + " fault: no response to " + Hex(&code, 1));
    return;
  }
  if (const Fault* f = matchFault(FaultKind::ResponseStatus, code, ctx, ch, ioctl, isIoctl, true)) status = f->value;
  if (const Fault* f = matchFault(FaultKind::ShortResult, code, ctx, ch, ioctl, isIoctl, true))
    if (result.size() > f->value) result.resize(f->value);
  FrameHeader o{cmd.dst, cmd.dstCh, kAddrClient, c.cid, 0, kTypeResponse, 0};
  Bytes body = ResponseBody(code, ctx, status, result);
  if (code == 0x50)
    if (const Fault* f = matchFault(FaultKind::LoginLength, code, ctx, ch, ioctl, isIoctl, true))
      body.resize(f->value, 0);
  Bytes msg = BuildMessage(o, body);
  int copies = matchFault(FaultKind::DuplicateResponse, code, ctx, ch, ioctl, isIoctl, true) ? 2 : 1;
  char line[128];
  std::snprintf(line, sizeof line, "conn %u -> resp %02X ctx %02X status %u len %zu", c.serial, code, ctx, status,
                body.size());
  uint32_t serial = c.serial;
  auto emit = [this, serial, msg, copies, code, line = std::string(line)] {
    Conn* cc = conn(serial);
    if (!cc || !cc->open) return;
    log(line);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
      if (it->kind == FaultKind::DropConnection && it->when == DropWhen::MidMessage &&
          (it->code < 0 || it->code == code)) {
        size_t k = std::min<size_t>(it->count, msg.size());
        bool rst = it->rst;
        if (!it->persistent) faults_.erase(it);
        send(*cc, Bytes(msg.begin(), msg.begin() + k), false);
        closeConn(*cc, rst, "fault: drop mid message");
        return;
      }
    }
    for (int i = 0; i < copies; ++i) send(*cc, msg, false);
  };
  if (const Fault* f = matchFault(FaultKind::DelayResponse, code, ctx, ch, ioctl, isIoctl, true)) {
    addTimer(uint64_t(f->ms) * 1000, emit);
    return;
  }
  emit();
}

void Engine::sendEventTo(Conn& c, uint8_t src, uint8_t srcCh, uint8_t code, const Bytes& data) {
  FrameHeader o{src, srcCh, kAddrClient, c.cid, 0, kTypeEvent, 0};
  send(c, BuildMessage(o, EventBody(code, data)), true);
  char line[96];
  std::snprintf(line, sizeof line, "conn %u -> event %02X from %02X/%02X", c.serial, code, src, srcCh);
  log(line);
}

void Engine::broadcastEvent(uint8_t src, uint8_t srcCh, uint8_t code, const Bytes& data) {
  for (auto& [s, c] : conns_)
    if (c->open && c->configured) sendEventTo(*c, src, srcCh, code, data);
}

void Engine::cardEvent(uint8_t ch, uint8_t code, const Bytes& data, bool bypassGate) {
  Chan* c = chan(ch);
  if (!c) return;
  if (!bypassGate) {
    bool stateCode =
        code == 0x02 || code == 0x41 || code == 0x42 || code == 0x43 || (code == 0x47 && (c->isLin() || c->isJ1850()));
    if (c->errLevel == 0) return;
    if (c->errLevel == 1 && !stateCode) return;
  }
  Bytes d = data;
  if (d.size() < 3) d.resize(3, 0);
  broadcastEvent(kAddrCard, ch, code, d);
}

std::vector<ConnectionInfo> Engine::connectionInfos() const {
  std::vector<ConnectionInfo> v;
  for (auto& [s, c] : conns_) {
    ConnectionInfo i;
    i.serial = s;
    i.clientId = c->cid;
    i.loggedIn = c->loggedIn;
    i.configured = c->configured;
    i.open = c->open;
    i.droppedOutput = c->dropped;
    i.written = c->bytesWritten;
    if (c->open && c->fd >= 0) {
      int n = 0;
      if (::ioctl(c->fd, FIONREAD, &n) == 0 && n > 0) i.unreadInput = size_t(n);
      n = 0;
      if (::ioctl(c->fd, SIOCOUTQ, &n) == 0 && n > 0) i.unsentOutput = size_t(n);
      i.unsentOutput += c->outBytes - c->outOff;
    }
    v.push_back(i);
  }
  return v;
}

std::optional<ChannelState> Engine::channelState(uint8_t n) const {
  auto it = chans_.find(n);
  if (it == chans_.end()) return std::nullopt;
  const Chan& c = it->second;
  ChannelState s;
  s.number = n;
  s.rateBps = c.rate;
  s.pass = c.pass;
  s.acceptAll = c.acceptAll;
  s.errorLevel = c.errLevel;
  s.listenOnly = c.listenOnly;
  s.rxFrames = c.rx;
  s.txFrames = c.tx;
  s.usdtRegistered = usdt_.count(n) != 0;
  return s;
}

std::optional<Bytes> Engine::storedProgram(const std::string& name) const {
  auto it = programs_.find(name);
  if (it == programs_.end()) return std::nullopt;
  return it->second;
}

Chan* Engine::chan(uint8_t n) {
  auto it = chans_.find(n);
  return it == chans_.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------------------
// Simulator facade

Simulator::Simulator(SimConfig cfg) : cfg_(std::move(cfg)), engine_(std::make_unique<Engine>(cfg_)) {}
Simulator::~Simulator() { stop(); }

bool Simulator::start(std::string* error) { return engine_->start(error); }
void Simulator::stop() { engine_->stop(); }
bool Simulator::running() const { return engine_->running(); }
uint16_t Simulator::port() const { return engine_->port(); }
std::string Simulator::address() const { return engine_->address(); }
std::vector<ReceivedMessage> Simulator::received() const { return engine_->received(); }
void Simulator::clearReceived() { engine_->clearReceived(); }

bool Simulator::waitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& pred, int timeoutMs) {
  return engine_->waitFor(pred, timeoutMs);
}

bool Simulator::waitForCount(size_t n, int timeoutMs) {
  return engine_->waitFor([n](const std::vector<ReceivedMessage>& v) { return v.size() >= n; }, timeoutMs);
}

void Simulator::inject(const Fault& f) {
  engine_->call([&] { engine_->addFault(f); });
}

void Simulator::clearFaults() {
  engine_->call([&] {
    engine_->faults_.clear();
    engine_->coalesce_ = false;
    for (auto& [s, c] : engine_->conns_) c->stopReading = false;
  });
}

void Simulator::sendFrame(uint8_t ch, uint32_t id, const Bytes& data, uint8_t mode, uint8_t status, bool ext) {
  engine_->call([&] {
    Chan* c = engine_->chan(ch);
    if (!c) return;
    DataFrame f;
    if (c->isCan()) {
      f.idLen = ext ? 4 : 2;
      f.idBits = ext ? 29 : 11;
      f.id = id & (ext ? 0x1FFFFFFF : 0x7FF);
    } else if (c->isJ1850()) {
      f.idLen = id > 0xFF ? 3 : 1;
      f.idBits = id > 0xFF ? 24 : 8;
      f.id = id & 0xFFFFFF;
    } else if (c->isLin()) {
      f.idLen = 1;
      f.idBits = 6;
      f.id = id & 0x3F;
    } else {
      f.idLen = 1;
      f.idBits = 8;
      f.id = id & 0xFF;
    }
    f.data = data;
    f.mode = mode;
    f.status = status;
    engine_->nodeTransmit(c->def.segment, f, nullptr);
  });
}

void Simulator::sendEvent(uint8_t src, uint8_t srcCh, uint8_t code, const Bytes& data, bool bypassGate) {
  engine_->call([&] {
    if (src == kAddrCard) engine_->cardEvent(srcCh, code, data, bypassGate);
    else engine_->broadcastEvent(src, srcCh, code, data);
  });
}

void Simulator::sendRaw(const Bytes& bytes, uint32_t connection) {
  engine_->call([&] { engine_->sendRawTo(connection, bytes); });
}

std::vector<std::string> Simulator::runScript(const std::string& text) {
  std::vector<std::string> errs;
  engine_->call([&] { errs = engine_->runScript(text); });
  return errs;
}

bool Simulator::startReplay(const std::string& text, bool loop, std::string* error) {
  bool ok = false;
  engine_->call([&] { ok = engine_->startReplay(text, loop, error); });
  return ok;
}

void Simulator::advance(uint32_t ms) {
  engine_->call([&] { engine_->advanceLoop(ms); });
}

uint64_t Simulator::nowUs() const {
  uint64_t v = 0;
  engine_->call([&] { v = engine_->now(); });
  return v;
}

uint32_t Simulator::deviceTimestamp() const {
  uint32_t v = 0;
  engine_->call([&] { v = engine_->timestamp(); });
  return v;
}

std::vector<ConnectionInfo> Simulator::connections() const {
  std::vector<ConnectionInfo> v;
  engine_->call([&] { v = engine_->connectionInfos(); });
  return v;
}

std::optional<ChannelState> Simulator::channel(uint8_t ch) const {
  std::optional<ChannelState> v;
  engine_->call([&] { v = engine_->channelState(ch); });
  return v;
}

std::optional<Bytes> Simulator::storedProgram(const std::string& name) const {
  std::optional<Bytes> v;
  engine_->call([&] { v = engine_->storedProgram(name); });
  return v;
}

}  // namespace ksim
