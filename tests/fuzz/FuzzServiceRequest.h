#pragma once
// The body shared by the print service's request fuzz target and its corpus
// test: arbitrary bytes as a request on the service's socket (a 32-bit length,
// then the body), and what follows the length as a body, whatever the length. Whatever is accepted must be
// what the launcher could have sent: encoding it again gives the same bytes, its umask is a umask, its kind
// one the service knows. Plain C++ and POSIX, as the launcher's library is.
#include "PrintServiceWire.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace FuzzSupport {
// An empty answer: no broken promise.
inline std::string RunServiceRequest(const uint8_t *AData, size_t ASize)
{
  const std::string Bytes(reinterpret_cast<const char *>(AData), ASize);
  // The body alone, whatever the length says.
  if (ASize >= sizeof(std::uint32_t)) {
    const std::string Body = Bytes.substr(sizeof(std::uint32_t));
    if (const std::optional<TServiceRequest> R = DecodeServiceRequest(Body)) {
      if (R->Kind != TServiceRequestKind::Run && R->Kind != TServiceRequestKind::Stop)
        return "accepted an unknown kind";
      if (R->Umask > 0777)
        return "accepted the umask " + std::to_string(R->Umask);
      if (EncodeServiceRequest(*R).substr(sizeof(std::uint32_t)) != Body)
        return "accepted a body that does not encode back to itself";
    }
  }
  // The same bytes as they come off a socket, within what one socket buffer
  // holds (the writer does not wait for the reader).
  if (ASize > 65536)
    return {};
  int Pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair) != 0)
    return {};
  const bool Written = WriteAll(Pair[0], AData, ASize);
  shutdown(Pair[0], SHUT_WR);
  std::string Body;
  std::vector<int> Fds;
  const bool Received =
      Written && ASize > 0 && ReceiveWithDescriptors(Pair[1], &Body, &Fds, WireDeadlineIn(1000));
  close(Pair[0]);
  close(Pair[1]);
  if (!Received)
    return {};
  std::uint32_t Size = 0;
  if (ASize < sizeof Size)
    return "received a request shorter than its length";
  std::memcpy(&Size, AData, sizeof Size);
  if (!Fds.empty())
    return "received descriptors that were never sent";
  if (Size == 0 || Size > MaxServiceRequestSize || Body.size() != Size ||
      Body != Bytes.substr(sizeof Size, Size))
    return "received a body other than the one sent";
  return {};
}
} // namespace FuzzSupport
