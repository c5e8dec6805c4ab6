/*
 * Frames service requests and moves them over a Unix stream socket within deadlines. A frame is a
 * 32-bit body length followed by the body (version, kind, umask, working folder, arguments).
 * SendWithDescriptors sends the frame's first byte together with up to three descriptors, then
 * writes the rest. ReceiveWithDescriptors takes that byte and the descriptors with one recvmsg,
 * then reads the length's other three bytes and the body. Every wait goes through WaitUntil, which
 * turns a passed deadline into ETIMEDOUT.
 */
#include "PrintServiceWire.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Host byte order: both ends run on the same machine.
void PutU32(std::string &AOut, std::uint32_t AValue)
{
  AOut.append(reinterpret_cast<const char *>(&AValue), sizeof AValue);
}
void PutString(std::string &AOut, const std::string &AValue)
{
  PutU32(AOut, std::uint32_t(AValue.size()));
  AOut += AValue;
}

// Reads from a body, refusing to run past its end.
struct TReader
{
  const std::string &Body;
  size_t At = 0;
  bool U32(std::uint32_t &AValue)
  {
    // Subtracting before comparing cannot underflow, since At never exceeds the body's size.
    if (Body.size() - At < sizeof AValue)
      return false;
    std::memcpy(&AValue, Body.data() + At, sizeof AValue);
    At += sizeof AValue;
    return true;
  }
  bool String(std::string &AValue)
  {
    std::uint32_t N = 0;
    // A length larger than what is left fails before anything is copied.
    if (!U32(N) || Body.size() - At < N)
      return false;
    AValue.assign(Body, At, N);
    At += N;
    return true;
  }
};

constexpr int MaxDescriptors = 3;

// Waits until AFd is ready for AEvents or ADeadline has passed (errno
// ETIMEDOUT). Without a deadline it leaves the waiting to the call that
// follows, unless the socket is non-blocking (AAgain: it said EAGAIN).
bool WaitUntil(int AFd, short AEvents, TWireClock::time_point ADeadline, bool AAgain)
{
  // A blocking socket with no deadline needs no poll; only after EAGAIN on a non-blocking one does
  // it wait here.
  if (ADeadline == NoWireDeadline && !AAgain)
    return true;
  for (;;) {
    int Timeout = -1;
    if (ADeadline != NoWireDeadline) {
      // The time left is rounded up, so 0.4 ms left waits 1 ms instead of polling with 0 before
      // the deadline. A past deadline clamps to 0 and the upper bound keeps the value an int.
      const auto Left = std::chrono::ceil<std::chrono::milliseconds>(ADeadline - TWireClock::now()).count();
      Timeout = int(std::clamp<long long>(Left, 0, 1 << 30));
    }
    pollfd P{AFd, AEvents, 0};
    const int N = poll(&P, 1, Timeout);
    if (N > 0)
      return true; // ready, or an error or hang-up the call that follows reports
    if (N < 0 && errno == EINTR)
      continue;
    // poll answering 0 is the deadline passing.
    if (N == 0)
      errno = ETIMEDOUT;
    return false;
  }
}
} // namespace

TWireClock::time_point WireDeadlineIn(int AMilliseconds)
{
  // A negative wait counts as no time at all: the deadline is now.
  return TWireClock::now() + std::chrono::milliseconds(std::max(AMilliseconds, 0));
}

// Example: a Stop request with an empty folder and no arguments has a body of 1 + 1 + 4 + 4 + 4 =
// 14 bytes, and 18 bytes go out with the length.
std::string EncodeServiceRequest(const TServiceRequest &ARequest)
{
  std::string Body;
  Body += ServiceWireVersion;
  Body += char(ARequest.Kind);
  PutU32(Body, std::uint32_t(ARequest.Umask));
  PutString(Body, ARequest.WorkingFolder);
  PutU32(Body, std::uint32_t(ARequest.Arguments.size()));
  for (const std::string &A : ARequest.Arguments)
    PutString(Body, A);
  std::string Out;
  PutU32(Out, std::uint32_t(Body.size()));
  return Out + Body;
}

std::optional<TServiceRequest> DecodeServiceRequest(const std::string &ABody)
{
  if (ABody.size() < 2 || ABody[0] != ServiceWireVersion)
    return std::nullopt;
  TServiceRequest R;
  // Unknown kinds are turned down before the byte is cast into the enumeration.
  if (ABody[1] != char(TServiceRequestKind::Run) && ABody[1] != char(TServiceRequestKind::Stop))
    return std::nullopt;
  R.Kind = TServiceRequestKind(ABody[1]);
  TReader In{ABody, 2};
  std::uint32_t Umask = 0, Count = 0;
  // A umask with any bit above 0777 is refused.
  if (!In.U32(Umask) || Umask > 0777 || !In.String(R.WorkingFolder) || !In.U32(Count))
    return std::nullopt;
  R.Umask = mode_t(Umask);
  for (std::uint32_t I = 0; I < Count; ++I) {
    std::string A;
    if (!In.String(A))
      return std::nullopt;
    R.Arguments.push_back(std::move(A));
  }
  // Bytes left over after the last argument make the whole body invalid.
  if (In.At != ABody.size())
    return std::nullopt;
  return R;
}

namespace {
// Moves ASize bytes with AStep (one send or read) until all are through, the
// other end has gone (errno EPIPE) or ADeadline passed.
template <typename TByte, typename TStep>
bool TransferAll(int AFd, short AEvents, TByte *AData, size_t ASize, TWireClock::time_point ADeadline,
                 TStep AStep)
{
  // Again carries an EAGAIN into the next WaitUntil, so a non-blocking socket waits for readiness
  // instead of looping on the call.
  bool Again = false;
  while (ASize > 0) {
    if (!WaitUntil(AFd, AEvents, ADeadline, Again))
      return false;
    const ssize_t N = AStep(AData, ASize);
    Again = N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (N < 0 && (errno == EINTR || Again))
      continue;
    if (N <= 0) {
      // A read of 0 means the peer closed; EPIPE tells this apart from ETIMEDOUT, which callers
      // read as a busy service.
      if (N == 0)
        errno = EPIPE; // the other end has gone: no deadline passed
      return false;
    }
    AData += N;
    ASize -= size_t(N);
  }
  return true;
}
} // namespace

bool WriteAll(int AFd, const void *AData, size_t ASize, TWireClock::time_point ADeadline)
{
  // MSG_NOSIGNAL makes a closed peer an EPIPE error rather than a SIGPIPE that would end the
  // process.
  return TransferAll(AFd, POLLOUT, static_cast<const char *>(AData), ASize, ADeadline,
                     [AFd](const char *P, size_t N) { return send(AFd, P, N, MSG_NOSIGNAL); });
}

bool ReadAll(int AFd, void *AData, size_t ASize, TWireClock::time_point ADeadline)
{
  return TransferAll(AFd, POLLIN, static_cast<char *>(AData), ASize, ADeadline,
                     [AFd](char *P, size_t N) { return read(AFd, P, N); });
}

// Host order, matching the int32 reads on the other end.
std::string EncodeInt(std::int32_t AValue)
{
  return std::string(reinterpret_cast<const char *>(&AValue), sizeof AValue);
}

bool SendWithDescriptors(int ASocket, const std::string &AData, const std::vector<int> &AFds,
                         TWireClock::time_point ADeadline)
{
  // The first byte carries the descriptors, so empty data has nothing to attach them to; more than
  // three would not fit the control buffer.
  if (AData.empty() || AFds.size() > size_t(MaxDescriptors))
    return false;
  alignas(cmsghdr) char Control[CMSG_SPACE(sizeof(int) * MaxDescriptors)] = {};
  // Only one byte goes with sendmsg, so the descriptors are tied to exactly the byte the receiver
  // reads with recvmsg.
  iovec Io{const_cast<char *>(AData.data()), 1};
  msghdr Msg{};
  Msg.msg_iov = &Io;
  Msg.msg_iovlen = 1;
  if (!AFds.empty()) {
    Msg.msg_control = Control;
    // The control length is sized for the descriptors actually sent, not for the buffer's three.
    Msg.msg_controllen = CMSG_SPACE(sizeof(int) * AFds.size());
    cmsghdr *C = CMSG_FIRSTHDR(&Msg);
    C->cmsg_level = SOL_SOCKET;
    C->cmsg_type = SCM_RIGHTS;
    C->cmsg_len = CMSG_LEN(sizeof(int) * AFds.size());
    std::memcpy(CMSG_DATA(C), AFds.data(), sizeof(int) * AFds.size());
  }
  ssize_t N;
  bool Again = false;
  do {
    if (!WaitUntil(ASocket, POLLOUT, ADeadline, Again))
      return false;
    N = sendmsg(ASocket, &Msg, MSG_NOSIGNAL);
    Again = N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  } while (N < 0 && (errno == EINTR || Again));
  // Sending 0 bytes is treated as a peer that has gone.
  if (N != 1) {
    if (N >= 0)
      errno = EPIPE;
    return false;
  }
  return WriteAll(ASocket, AData.data() + 1, AData.size() - 1, ADeadline);
}

bool ReceiveWithDescriptors(int ASocket, std::string *ABody, std::vector<int> *AFds,
                            TWireClock::time_point ADeadline)
{
  AFds->clear();
  alignas(cmsghdr) char Control[CMSG_SPACE(sizeof(int) * MaxDescriptors)] = {};
  char First = 0;
  iovec Io{&First, 1};
  msghdr Msg{};
  Msg.msg_iov = &Io;
  Msg.msg_iovlen = 1;
  Msg.msg_control = Control;
  Msg.msg_controllen = sizeof Control;
  ssize_t N;
  bool Again = false;
  do {
    if (!WaitUntil(ASocket, POLLIN, ADeadline, Again))
      return false;
    // MSG_CMSG_CLOEXEC sets close-on-exec on the received descriptors, so they stay out of
    // programs this process executes.
    N = recvmsg(ASocket, &Msg, MSG_CMSG_CLOEXEC);
    Again = N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  } while (N < 0 && (errno == EINTR || Again));
  // Descriptors are collected even when the receive fails, so Fail can close every one that
  // arrived.
  for (cmsghdr *C = CMSG_FIRSTHDR(&Msg); C; C = CMSG_NXTHDR(&Msg, C))
    if (C->cmsg_level == SOL_SOCKET && C->cmsg_type == SCM_RIGHTS) {
      const size_t Count = (C->cmsg_len - CMSG_LEN(0)) / sizeof(int);
      for (size_t I = 0; I < Count; ++I) {
        int Fd;
        std::memcpy(&Fd, CMSG_DATA(C) + I * sizeof(int), sizeof Fd);
        AFds->push_back(Fd);
      }
    }
  auto Fail = [&] {
    for (int Fd : *AFds)
      close(Fd);
    AFds->clear();
    return false;
  };
  // MSG_CTRUNC means more descriptors came than the buffer holds; those that did arrive are
  // closed. N of 0 is a peer that closed.
  if (N != 1 || (Msg.msg_flags & MSG_CTRUNC))
    return Fail();
  // The length's first byte came with the descriptors.
  std::uint32_t Size = 0;
  char Rest[sizeof Size - 1];
  if (!ReadAll(ASocket, Rest, sizeof Rest, ADeadline))
    return Fail();
  char Bytes[sizeof Size] = {First, Rest[0], Rest[1], Rest[2]};
  std::memcpy(&Size, Bytes, sizeof Size);
  // A zero length or one over MaxServiceRequestSize is refused before any memory is set aside for
  // the body.
  if (Size == 0 || Size > MaxServiceRequestSize)
    return Fail();
  ABody->assign(Size, '\0');
  // ABody holds only the body, without the length, which is what DecodeServiceRequest expects.
  if (!ReadAll(ASocket, ABody->data(), Size, ADeadline))
    return Fail();
  return true;
}
