// The tests' HTTP server on the loopback address (see LoopbackServer.h).
#include "support/LoopbackServer.h"

#include <ws2tcpip.h>

#include <cstring>

namespace testing_device {

namespace {

struct WinsockUser {
  WinsockUser() {
    WSADATA data{};
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~WinsockUser() { WSACleanup(); }
};

// The static object starts Winsock on the first call only and cleans up when the process exits.
void UseWinsock() { static WinsockUser user; }

SOCKET BoundListener(unsigned short* port) {
  UseWinsock();
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return s;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname then reads back which one it chose.
  address.sin_port = 0;
  int length = sizeof(address);
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  *port = ntohs(address.sin_port);
  return s;
}

// The value of a header line ("Name: value") of the request, or empty.
std::string Header(const std::string& request, const char* name) {
  // The leading line break ties the match to the start of a line, so "X-User-Agent:" is not taken
  // for "User-Agent:". Case is ignored.
  const std::string wanted = std::string("\r\n") + name + ":";
  for (size_t at = 0; (at = request.find("\r\n", at)) != std::string::npos; at += 2) {
    if (_strnicmp(request.c_str() + at, wanted.c_str(), wanted.size()) != 0) continue;
    size_t start = at + wanted.size();
    while (start < request.size() && request[start] == ' ') ++start;
    return request.substr(start, request.find("\r\n", start) - start);
  }
  return {};
}

}  // namespace

LoopbackServer::LoopbackServer(std::string body, Mode mode) : body_(std::move(body)), mode_(mode) {
  listener_ = BoundListener(&port_);
  if (listener_ == INVALID_SOCKET) return;
  if (listen(listener_, 8) != 0) {
    closesocket(listener_);
    listener_ = INVALID_SOCKET;
    return;
  }
  // Started last, once the listener is ready; after a failure above no thread runs.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  // The join must come before the sockets are closed, because the thread uses listener_ and held_
  // without a lock.
  if (thread_.joinable()) thread_.join();
  if (listener_ != INVALID_SOCKET) closesocket(listener_);
  for (SOCKET s : held_) closesocket(s);
}

std::wstring LoopbackServer::Server() const { return L"http://127.0.0.1:" + std::to_wstring(port_); }

std::string LoopbackServer::lastPath() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastPath_;
}

std::string LoopbackServer::lastAgent() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastAgent_;
}

void LoopbackServer::Serve() {
  while (!stop_) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(listener_, &readable);
    timeval wait{0, 50000};
    // The 50 ms limit lets the loop notice stop_ soon, even when no client connects.
    if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
    SOCKET client = accept(listener_, nullptr, nullptr);
    // Clients are handled one after another on this thread, so a slow request delays the next.
    if (client != INVALID_SOCKET) Handle(client);
  }
}

void LoopbackServer::Handle(SOCKET client) {
  std::string request;
  char chunk[1024];
  // Reads up to the blank line that ends the headers. The limit is tested before each read, so a
  // request can reach 16384 + 1023 = 17407 bytes.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !stop_) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(client, &readable);
    timeval wait{0, 50000};
    if (select(0, &readable, nullptr, nullptr, &wait) <= 0) continue;
    int got = recv(client, chunk, sizeof(chunk), 0);
    if (got <= 0) break;
    request.append(chunk, static_cast<size_t>(got));
  }
  if (request.find("\r\n\r\n") != std::string::npos) {
    const size_t space = request.find(' ');
    const size_t end = request.find(' ', space + 1);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // For "GET /a/b HTTP/1.0" the spaces are at 3 and 8, so 4 characters from index 4 give
      // "/a/b".
      lastPath_ = space == std::string::npos ? std::string() : request.substr(space + 1, end - space - 1);
      lastAgent_ = Header(request, "User-Agent");
    }
    ++requests_;
  }
  if (mode_ == Mode::Silent) {
    // The connection stays open without an answer until the destructor closes it, so the client
    // has to run into its own timeout.
    held_.push_back(client);
    return;
  }
  const std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                             std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
  for (size_t sent = 0; sent < answer.size();) {
    // send may take only part of the data, so the loop continues from what was accepted.
    int n = send(client, answer.data() + sent, static_cast<int>(answer.size() - sent), 0);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
  shutdown(client, SD_SEND);
  closesocket(client);
}

unsigned short UnusedLoopbackPort() {
  unsigned short port = 0;
  SOCKET s = BoundListener(&port);
  // Closing frees the port, which never listened. Another program could take it later; if binding
  // failed, the result is 0.
  if (s != INVALID_SOCKET) closesocket(s);
  return port;
}

}  // namespace testing_device
