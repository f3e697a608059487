// A small HTTP server on 127.0.0.1 for the tests of the update check: it
// answers every request with one fixed body, or (silent) takes the
// connection and the request and never answers. It notes the path and the
// agent of every request it read.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_device {

class LoopbackServer {
 public:
  enum class Mode { Answer, Silent };
  explicit LoopbackServer(std::string body, Mode mode = Mode::Answer);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  bool ok() const { return listener_ != INVALID_SOCKET; }
  unsigned short port() const { return port_; }
  // "http://127.0.0.1:PORT", the server part of an address.
  std::wstring Server() const;
  // Requests read so far, and what the last one asked.
  int requests() const { return requests_; }
  std::string lastPath() const;
  std::string lastAgent() const;

 private:
  void Serve();
  void Handle(SOCKET client);

  std::string body_;
  Mode mode_;
  SOCKET listener_ = INVALID_SOCKET;
  unsigned short port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::string lastPath_, lastAgent_;
  std::vector<SOCKET> held_;  // silent connections, closed at the end
  std::thread thread_;
};

// A port of 127.0.0.1 on which nothing listens (it was free a moment ago).
unsigned short UnusedLoopbackPort();

}  // namespace testing_device
