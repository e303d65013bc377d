// A small HTTP/1.1 server on 127.0.0.1 for the notices tests: it answers on a thread of its
// own, keeps connections alive, records every request it sees, and can hold a request
// without ever answering it.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zelu::test {

class LoopbackHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    std::string content_type = "text/html";
  };
  struct Request {
    std::string head;  // request line and headers, without the blank line
    int connection;    // 0 for the first connection accepted, and so on
  };
  // Nothing: the request is held, unanswered, until the server goes (or hold has passed).
  using Answer = std::function<std::optional<Reply>(const std::string& target)>;

  explicit LoopbackHttpServer(Answer answer,
                              std::chrono::milliseconds hold = std::chrono::seconds(20));
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // "http://127.0.0.1:<port>" + path.
  std::string Address(const std::string& path) const;
  std::vector<Request> Requests() const;
  // The request line's target of each request, in order.
  std::vector<std::string> Targets() const;

 private:
  void Serve();
  void ServeConnection(int socket, int connection);
  bool WaitReadable(int socket, std::chrono::steady_clock::time_point until) const;

  const Answer answer_;
  const std::chrono::milliseconds hold_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  mutable std::mutex mutex_;
  std::vector<Request> requests_;  // under mutex_
  std::thread thread_;
};

}  // namespace zelu::test
