/*
 * Moves whole fixed-size messages over a stream socket: each call loops until every byte has
 * passed, retrying interrupted calls and short transfers.
 */
#include "bridge/SolverProtocol.h"

#include <sys/socket.h>

#include <cerrno>

namespace bridge::solver {

bool SendAll(int socket, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t sent = send(socket, at, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    at += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool ReceiveAll(int socket, void* data, std::size_t size) {
  char* at = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t got = recv(socket, at, size, 0);
    if (got < 0 && errno == EINTR) continue;
    // Zero from recv means the peer closed while bytes were still owed.
    if (got <= 0) return false;
    at += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace bridge::solver
