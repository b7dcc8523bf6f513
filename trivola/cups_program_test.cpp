// SPDX-License-Identifier: GPL-3.0-or-later
// A hard copy from the built trivola through the system's real print spooler (CUPS): a raw queue
// of the test's own delivers the job to a listener on a loopback port, which must receive exactly
// the poem's eleven lines, each ended by CR LF.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "testing/program_runs.hpp"

namespace poem {
namespace {

using namespace std::chrono_literals;
using testing::Outcome;
using testing::runCommand;
using testing::runWithInput;
using testing::ScratchDirectory;
using testing::writeFile;

// Accepts connections on 127.0.0.1 at a free port and gathers what they send, until stopped.
class Listener {
 public:
  Listener() {
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 4) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      throw std::runtime_error("cannot listen on the loopback address");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~Listener() {
    stop_ = true;
    thread_.join();
    ::close(socket_);
  }

  int port() const { return port_; }

  // What arrived by the time a connection that sent something has closed, or `limit` passed.
  std::string received(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    done_.wait_for(lock, limit, [this] { return delivered_; });
    return bytes_;
  }

 private:
  static bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, 100) == 1;
  }

  void serve() {
    while (!stop_) {
      if (!readable(socket_)) continue;
      const int connection = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      std::string bytes;
      while (!stop_) {
        if (!readable(connection)) continue;
        char buffer[4096];
        const ssize_t got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
      }
      ::close(connection);
      std::lock_guard lock(mutex_);
      bytes_ += bytes;
      if (!bytes.empty()) {
        delivered_ = true;
        done_.notify_all();
      }
    }
  }

  int socket_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  std::string bytes_;
  bool delivered_ = false;
  std::thread thread_;
};

bool schedulerRuns() {
  const Outcome run = runCommand({"lpstat", "-r"}, "", {{"LC_ALL", "C"}});
  return run.out.find("scheduler is running") != std::string::npos;
}

// Starts the CUPS scheduler when none runs; true once it answers.
bool ensureScheduler() {
  if (schedulerRuns()) return true;
  runCommand({"/usr/sbin/cupsd"}, "");  // it goes into the background once it is ready
  for (int i = 0; i < 60; ++i) {
    if (schedulerRuns()) return true;
    std::this_thread::sleep_for(500ms);
  }
  return false;
}

// A raw queue of this test whose device is the listener; removed again at the end.
class Queue {
 public:
  Queue(const std::string& name, int port) : name_(name) {
    const Outcome run = runCommand({"/usr/sbin/lpadmin", "-p", name_, "-E", "-v",
                                       "socket://127.0.0.1:" + std::to_string(port), "-m", "raw"},
                                      "");
    added_ = run.status == 0;
    log_ = run.out + run.err;
  }
  ~Queue() { runCommand({"/usr/sbin/lpadmin", "-x", name_}, ""); }

  bool added() const { return added_; }
  const std::string& log() const { return log_; }

 private:
  std::string name_;
  bool added_ = false;
  std::string log_;
};

TEST(CupsHardCopy, TrivolaPrintsTheElevenLinesThroughTheSpooler) {
  for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/bin/lp", "/usr/bin/lpstat"}) {
    ASSERT_TRUE(std::filesystem::exists(tool))
        << tool << " is missing: install Debian's cups, cups-client and cups-bsd";
  }
  ASSERT_TRUE(ensureScheduler()) << "the CUPS scheduler does not answer";

  Listener listener;
  const std::string queueName = "poem_test_" + std::to_string(::getpid());
  Queue queue(queueName, listener.port());
  ASSERT_TRUE(queue.added()) << queue.log();

  ScratchDirectory scratch;
  const std::vector<std::string> poem = {
      "Morning, and the kettle sings,", "", "  a spoon taps \"twice\" on the cup,",
      "Grüße from the window sill",     "five", "six", "seven", "eight", "nine", "ten",
      "the last line, eleven"};
  std::string bytes;
  for (const std::string& line : poem) bytes += line + "\r\n";
  writeFile("PRINT.POM", bytes);

  // The queue is the default destination of this run of trivola alone.
  const Outcome run = runWithInput(std::string(POEM_BIN_DIR) + "/trivola",
                                      "ED\nC\nB\nPRINT\n\nD\n\nQ\ny\n", {{"LPDEST", queueName}});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("GOODBYE FOR NOW!"), std::string::npos) << run.out << run.err;

  EXPECT_EQ(listener.received(90s), bytes);
}

}  // namespace
}  // namespace poem
