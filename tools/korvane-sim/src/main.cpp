// korvane-sim: runs the device simulator as a process.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

#include "korvane_sim/Simulator.h"

namespace {

// The handler only sets this flag, as little else is allowed inside a signal handler; the main
// loop reads it between polls.
volatile sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

void Usage() {
  std::fprintf(stderr,
               "usage: korvane-sim [--bind ADDR] [--port N] [--allow-remote] [--profile NAME|FILE]\n"
               "                   [--script FILE] [--replay FILE [--loop]] [--no-generator] [--no-ecus]\n"
               "                   [--clock real|manual] [--ready-fd N] [--max-runtime S] [--strict] [--quiet]\n"
               "Defaults: 127.0.0.1:7000, profile default12, real clock, ECUs and generated traffic on.\n"
               "Profiles: default12, legacy, can12, shifted, over12, empty, or a file of lines\n"
               "  ch=<n> bus=<t> sub=<s> rate=<kbit> name=<text> [link=<segment>]\n"
               "Commands on stdin (one per line): script lines, e.g. 'fault noresponse code=03',\n"
               "  'frame ch=1 id=123 data=01 02', 'advance 100' (manual clock), 'quit'.\n");
}

// Fails only if the file cannot be opened; an empty file gives an empty string and true.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream f(path);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

// Reads the options, starts the simulator, announces it, then serves commands from stdin until
// told to stop. Exits with 64 for bad options or input files, 2 if the simulator does not start
// and 0 after a normal run.
int main(int argc, char** argv) {
  ksim::SimConfig cfg;
  cfg.port = 7000;
  cfg.clock = ksim::ClockMode::Real;
  cfg.generator = true;
  bool quiet = false, loop = false;
  int readyFd = 1;
  long maxRuntime = 0;
  std::string replayPath;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the option's value and moves i past it, so the loop does not read the value as an
    // option. A missing value ends the process with 64.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "korvane-sim: %s needs a value\n", a.c_str());
        std::exit(64);
      }
      return argv[++i];
    };
    if (a == "--bind") cfg.bind = next();
    else if (a == "--port") {
      long p = std::strtol(next().c_str(), nullptr, 10);
      // Port 0 is accepted; the ready line prints sim.port(), not the value given here.
      if (p < 0 || p > 65535) {
        std::fprintf(stderr, "korvane-sim: bad port\n");
        return 64;
      }
      cfg.port = uint16_t(p);
    } else if (a == "--allow-remote") cfg.allowRemote = true;
    else if (a == "--profile") cfg.profile = next();
    else if (a == "--script") {
      std::string path = next();
      if (!ReadFile(path, cfg.script)) {
        std::fprintf(stderr, "korvane-sim: cannot read script %s\n", path.c_str());
        return 64;
      }
    } else if (a == "--replay") replayPath = next();
    else if (a == "--loop") loop = true;
    else if (a == "--no-generator") cfg.generator = false;
    else if (a == "--no-ecus") cfg.ecus = false;
    else if (a == "--clock") {
      std::string c = next();
      // Any word other than manual selects the real clock.
      cfg.clock = c == "manual" ? ksim::ClockMode::Manual : ksim::ClockMode::Real;
    } else if (a == "--ready-fd") readyFd = int(std::strtol(next().c_str(), nullptr, 10));
    else if (a == "--max-runtime") maxRuntime = std::strtol(next().c_str(), nullptr, 10);
    else if (a == "--strict") cfg.strict = true;
    else if (a == "--quiet") quiet = true;
    else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "korvane-sim: unknown option %s\n", a.c_str());
      Usage();
      return 64;
    }
  }
  if (cfg.allowRemote && cfg.bind.rfind("127.", 0) != 0)
    std::fprintf(stderr,
                 "korvane-sim: WARNING: listening on %s: the device protocol has no authentication, anyone who "
                 "can reach this address can drive the simulator\n",
                 cfg.bind.c_str());
  // Static, so the log function can use it without a capture. The lock keeps lines logged from
  // different threads whole.
  static std::mutex logMu;
  if (!quiet)
    cfg.log = [](const std::string& l) {
      std::lock_guard<std::mutex> g(logMu);
      std::fprintf(stderr, "%s\n", l.c_str());
    };
  std::string replayText;
  if (!replayPath.empty()) {
    if (!ReadFile(replayPath, replayText)) {
      std::fprintf(stderr, "korvane-sim: cannot read replay file %s\n", replayPath.c_str());
      return 64;
    }
    // A replay takes the place of generated traffic, whatever the other options say.
    cfg.generator = false;
  }

  signal(SIGTERM, OnSignal);
  signal(SIGINT, OnSignal);
  // Writing to a pipe or socket whose reader has gone then returns an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  ksim::Simulator sim(cfg);
  std::string err;
  if (!sim.start(&err)) {
    std::fprintf(stderr, "korvane-sim: %s\n", err.c_str());
    return 2;
  }
  // An empty replay file starts no replay and is not an error, though the generator stays off.
  if (!replayText.empty() && !sim.startReplay(replayText, loop, &err)) {
    std::fprintf(stderr, "korvane-sim: %s\n", err.c_str());
    sim.stop();
    return 64;
  }
  // Written only after the start and any replay have succeeded, so a parent process can wait for
  // this line before connecting.
  std::string ready = "READY " + sim.address() + " " + std::to_string(sim.port()) + "\n";
  [[maybe_unused]] ssize_t w = ::write(readyFd, ready.data(), ready.size());
  // Closing a dedicated descriptor lets its reader see the end of the stream; stdout and stderr
  // stay open.
  if (readyFd != 1 && readyFd != 2) ::close(readyFd);

  auto startTime = std::chrono::steady_clock::now();
  std::string pending;
  bool stdinOpen = true;
  int rc = 0;
  while (!g_stop) {
    pollfd p{0, POLLIN, 0};
    // Once stdin has ended, poll watches no descriptors and just sleeps 200 ms. Still watching it
    // would make poll return at once and keep the loop spinning. The timeout also bounds how long
    // a stop request can go unnoticed.
    int r = ::poll(&p, stdinOpen ? 1 : 0, 200);
    if (r > 0 && (p.revents & (POLLIN | POLLHUP))) {
      char buf[4096];
      ssize_t n = ::read(0, buf, sizeof buf);
      // The end of stdin only stops the commands; the simulator keeps running, for example with
      // stdin at /dev/null.
      if (n <= 0) stdinOpen = false;
      else {
        pending.append(buf, size_t(n));
        size_t nl;
        // One read may hold several lines or part of one, so an unfinished line stays in pending
        // until its newline arrives.
        while ((nl = pending.find('\n')) != std::string::npos) {
          std::string line = pending.substr(0, nl);
          pending.erase(0, nl + 1);
          // Ends the outer loop, but complete lines already read after quit are still run.
          if (line == "quit") g_stop = 1;
          else
            for (auto& e : sim.runScript(line)) std::fprintf(stderr, "korvane-sim: %s\n", e.c_str());
        }
      }
    }
    // Zero or a negative limit means no limit. The check follows each poll, so the stop can come a
    // little late.
    if (maxRuntime > 0 && std::chrono::steady_clock::now() - startTime > std::chrono::seconds(maxRuntime)) {
      std::fprintf(stderr, "korvane-sim: maximum run time reached\n");
      break;
    }
  }
  sim.stop();
  return rc;
}
