/*
 * Works out why the database server's address cannot be reached from the system's error codes
 * alone: a local socket path, or a name looked up and each of its addresses tried in turn.
 * TryConnect makes one non-blocking connection attempt that stops at a deadline and returns a raw
 * error code, and OfError maps that code to a ConnectFailure. A connection that succeeds means
 * something answers there, so the failure is reported as NotAServer.
 */
#include "platform/db/ServerReach.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace kavorin::db {
namespace {

using Clock = std::chrono::steady_clock;

// Zero means the connection went through. ENOENT (no socket file) and a refusal mean no server is
// listening on this computer when the address is local.
ConnectFailure OfError(int error, bool local) {
    switch (error) {
        case 0:
            return ConnectFailure::NotAServer;
        case ECONNREFUSED:
        case ENOENT:
            return local ? ConnectFailure::NoServerHere : ConnectFailure::Refused;
        case EHOSTUNREACH:
        case ENETUNREACH:
        case ENETDOWN:
        case EHOSTDOWN:
            return ConnectFailure::Unreachable;
        case ETIMEDOUT:
            return ConnectFailure::TimedOut;
        default:
            return ConnectFailure::Other;
    }
}

// Connects a new socket to `address` before `deadline`: 0 when it connected, else the system's
// error code.
int TryConnect(int family, int protocol, const sockaddr* address, socklen_t length,
               Clock::time_point deadline) {
    // Closes the socket on every return path.
    struct Socket {
        int fd;
        ~Socket() {
            if (fd >= 0) ::close(fd);
        }
    } const s{::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol)};
    const int fd = s.fd;
    if (fd < 0) return errno;
    if (::connect(fd, address, length) == 0) return 0;
    // A non-blocking connect that cannot finish at once reports EINPROGRESS, or EAGAIN on a
    // Unix-domain socket; both go on to wait for the socket to become writable.
    if (errno != EINPROGRESS && errno != EAGAIN) return errno;
    for (;;) {
        // The time left is taken again on each pass, so a retry after EINTR never stretches the
        // deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return ETIMEDOUT;
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return errno;
        if (ready == 0) return ETIMEDOUT;
        int error = 0;
        socklen_t size = sizeof error;
        // Once the socket is writable, SO_ERROR holds the connect's outcome: 0 when it connected.
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) return errno;
        return error;
    }
}

}  // namespace

ConnectFailure ReachFailure(const std::string& host, const std::string& port,
                            std::chrono::milliseconds limit) {
    // All addresses share one deadline, so `limit` bounds the whole call.
    const Clock::time_point deadline = Clock::now() + limit;
    if (host.empty() || host.front() == '/' || host.front() == '@') {
        // The server's socket on this computer ('@': in the abstract namespace).
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // For example, host "/tmp" and port "5432" give "/tmp/.s.PGSQL.5432".
        const std::string path = host + "/.s.PGSQL." + port;
        if (path.size() >= sizeof address.sun_path) return ConnectFailure::Other;
        std::memcpy(address.sun_path, path.data(), path.size());
        if (host.front() == '@') address.sun_path[0] = '\0';
        // A path's length counts its ending NUL. An abstract name has no ending NUL and is exactly
        // the bytes given.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() +
                                                   (host.front() == '@' ? 0 : 1));
        return OfError(
            TryConnect(AF_UNIX, 0, reinterpret_cast<const sockaddr*>(&address), length, deadline),
            true);
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int looked = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
    // These look-up failures do not say the name is unknown, so they count as Other.
    if (looked == EAI_SERVICE || looked == EAI_SYSTEM || looked == EAI_MEMORY)
        return ConnectFailure::Other;
    if (looked != 0) return ConnectFailure::UnknownName;
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owned(found, ::freeaddrinfo);
    // As libpq does, every address of the name in turn: the first that answers decides.
    int first = -1;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        const int error =
            TryConnect(a->ai_family, a->ai_protocol, a->ai_addr, a->ai_addrlen, deadline);
        if (error == 0) return ConnectFailure::NotAServer;
        if (first < 0) first = error;
    }
    // When every address fails, the first address's error decides. A look-up that yields no
    // address counts as an unknown name.
    return first < 0 ? ConnectFailure::UnknownName : OfError(first, false);
}

}  // namespace kavorin::db
