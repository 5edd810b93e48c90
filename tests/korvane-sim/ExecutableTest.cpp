// The korvane-sim process: READY line, traffic, SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstring>

#include "SimTestClient.h"

using namespace simtest;

namespace {

struct Proc {
  pid_t pid = -1;
  int readyFd = -1;
};

Proc Spawn(std::vector<std::string> args) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  Proc p;
  p.pid = fork();
  if (p.pid == 0) {
    ::close(fds[0]);
    dup2(fds[1], 3);
    std::vector<char*> argv;
    static std::string exe = KSIM_EXE;
    argv.push_back(exe.data());
    args.push_back("--ready-fd");
    args.push_back("3");
    args.push_back("--max-runtime");
    args.push_back("60");
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  ::close(fds[1]);
  p.readyFd = fds[0];
  return p;
}

std::string ReadReady(int fd) {
  std::string line;
  pollfd p{fd, POLLIN, 0};
  while (line.find('\n') == std::string::npos && ::poll(&p, 1, kSafetyBoundMs) > 0) {
    char buf[128];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, size_t(n));
  }
  return line;
}

int WaitExit(pid_t pid) {
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace

TEST(Executable, ReadyLineThenTrafficThenExitOnSigterm) {
  Proc p = Spawn({"--port", "0", "--quiet"});
  ASSERT_GT(p.pid, 0);
  std::string line = ReadReady(p.readyFd);
  unsigned port = 0;
  char addr[64] = {};
  ASSERT_EQ(std::sscanf(line.c_str(), "READY %63s %u", addr, &port), 2) << line;
  EXPECT_STREQ(addr, "127.0.0.1");
  RawClient c;
  ASSERT_TRUE(c.open(uint16_t(port)));
  c.command(1, 1, 0x4D, 0, {5});
  ASSERT_TRUE(c.readType(2));
  auto f = c.readType(3);
  ASSERT_TRUE(f) << "generated traffic on channel 1";
  kill(p.pid, SIGTERM);
  EXPECT_EQ(WaitExit(p.pid), 0);
  ::close(p.readyFd);
}

TEST(Executable, BindFailureExitsWithTwo) {
  ksim::Simulator holder;
  ASSERT_TRUE(holder.start());
  Proc p = Spawn({"--port", std::to_string(holder.port()), "--quiet"});
  ASSERT_GT(p.pid, 0);
  EXPECT_EQ(WaitExit(p.pid), 2);
  ::close(p.readyFd);
}
