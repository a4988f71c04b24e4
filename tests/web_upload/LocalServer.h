/*
 * Gives tests a real HTTP endpoint without network access. The constructor binds a loopback socket
 * to a port the system chooses and starts one thread that serves connections one at a time until
 * destruction. Each request's first line is stored under the mutex before the test's Answer
 * function builds the body, so a test can read Lines() afterwards to check exactly what a client
 * sent.
 */
#pragma once
// A small HTTP server on the loopback interface: it answers every request with the body that the
// test's function gives for the request line, and keeps the request lines it saw.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kavorin::web_upload {

class LocalServer {
  public:
    using Answer = std::function<std::string(const std::string& requestLine)>;

    explicit LocalServer(Answer answer) : answer_(std::move(answer)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Value-initialised, so sin_port is zero and bind lets the system pick a free port;
        // getsockname then reads that port back into the same struct.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 8);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, after listener_ and port_ are set, because Serve reads listener_ from the
        // new thread.
        thread_ = std::thread([this] { Serve(); });
    }
    // Shutting down the listening socket makes the blocked accept return an error, so Serve
    // returns; the descriptor is closed only after join, so it cannot be reused while accept still
    // holds it.
    ~LocalServer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }

    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    // Returns a copy taken under the lock, because the server thread may append at the same
    // moment.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

  private:
    void Serve() {
        for (;;) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            std::string request;
            char buffer[4096];
            // Reads only up to the blank line that ends the headers, so a request body is never
            // read; a peer that closes early leaves a partial request.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::recv(connection, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // With no CRLF at all, find gives npos and the whole received text becomes the line.
            const std::string line = request.substr(0, request.find("\r\n"));
            {
                std::lock_guard lock(mutex_);
                lines_.push_back(line);
            }
            // Called outside the lock, so an answer function may take its time or call Lines().
            // Every reply has status 200, so only the body tells success from failure.
            const std::string body = answer_(line);
            const std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n\r\n" + body;
            ::send(connection, reply.data(), reply.size(), 0);
            ::close(connection);
        }
    }

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::thread thread_;
};

}  // namespace kavorin::web_upload
