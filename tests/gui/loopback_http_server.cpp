/*
 * Answers HTTP requests on the loopback interface from a single background thread. The constructor
 * opens the listening socket and starts Serve, which accepts one connection at a time and stays in
 * ServeConnection until that one ends. Requests are recorded under the mutex, where the test's
 * thread reads them as copies. Waiting goes through WaitReadable, which watches the stop flag so
 * that the destructor can join the thread.
 */
#include "loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace zelu::test {

namespace {

// Bounds how long a wait can overlook stop_, and so how long it holds up the destructor.
constexpr auto kPollStep = std::chrono::milliseconds(20);

const char* StatusText(int status) { return status == 200 ? "OK" : "Error"; }

// send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has gone
// into an error return; otherwise SIGPIPE could end the whole test process.
void SendAll(int socket, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t count = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (count <= 0) return;
    sent += static_cast<std::size_t>(count);
  }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Answer answer, std::chrono::milliseconds hold)
    : answer_(std::move(answer)), hold_(hold) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname below reads back which. If a step fails,
  // port_ stays 0 and no thread starts.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 8) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&LoopbackHttpServer::Serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  // Joined before the listener is closed, as Serve still polls that descriptor. After a failed
  // construction there is no thread to join.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string LoopbackHttpServer::Address(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> LoopbackHttpServer::Targets() const {
  std::vector<std::string> targets;
  for (const Request& request : Requests()) {
    // For "GET /a HTTP/1.1" the first space is at 3, so start is 4; the next is at 6, which leaves
    // the two characters "/a".
    const std::size_t start = request.head.find(' ') + 1;
    targets.push_back(request.head.substr(start, request.head.find(' ', start) - start));
  }
  return targets;
}

bool LoopbackHttpServer::WaitReadable(int socket,
                                      std::chrono::steady_clock::time_point until) const {
  while (!stop_ && std::chrono::steady_clock::now() < until) {
    pollfd wanted{socket, POLLIN, 0};
    // A hang-up or socket error also counts as readable here; the caller's recv then reports it.
    if (poll(&wanted, 1, static_cast<int>(kPollStep.count())) > 0) return true;
  }
  return false;
}

void LoopbackHttpServer::Serve() {
  for (int connection = 0; !stop_;) {
    if (!WaitReadable(listener_, std::chrono::steady_clock::time_point::max())) break;
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    ServeConnection(socket, connection++);
    close(socket);
  }
}

void LoopbackHttpServer::ServeConnection(int socket, int connection) {
  const auto far = std::chrono::steady_clock::time_point::max();
  // Kept across reads, because a request may arrive in pieces or several in one read.
  std::string received;
  while (WaitReadable(socket, far)) {
    char buffer[4096];
    const ssize_t count = recv(socket, buffer, sizeof buffer, 0);
    if (count <= 0) return;  // the client closed the connection
    received.append(buffer, static_cast<std::size_t>(count));
    // GET requests only: a request ends at its blank line.
    for (std::size_t end; (end = received.find("\r\n\r\n")) != std::string::npos;) {
      Request request{received.substr(0, end), connection};
      received.erase(0, end + 4);
      const std::size_t start = request.head.find(' ') + 1;
      const std::string target =
          request.head.substr(start, request.head.find(' ', start) - start);
      {
        // Recorded before the reply goes out, so a client that has its answer finds the request in
        // Requests(). The lock is released before answer_ runs, which may therefore call
        // Requests() itself.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      const std::optional<Reply> reply = answer_(target);
      if (!reply) {
        WaitReadable(-1, std::chrono::steady_clock::now() + hold_);  // poll skips -1: a sleep
        // Returning makes Serve close the socket, so the client sees the connection end without a
        // reply.
        return;
      }
      // Content-Length tells the client where the body ends, which lets the connection stay open
      // for another request.
      SendAll(socket, "HTTP/1.1 " + std::to_string(reply->status) + " " +
                          StatusText(reply->status) +
                          "\r\nContent-Type: " + reply->content_type +
                          "\r\nContent-Length: " + std::to_string(reply->body.size()) +
                          "\r\n\r\n" + reply->body);
    }
  }
}

}  // namespace zelu::test
