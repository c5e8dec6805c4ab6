#include "PrintServiceWire.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {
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
    if (Body.size() - At < sizeof AValue)
      return false;
    std::memcpy(&AValue, Body.data() + At, sizeof AValue);
    At += sizeof AValue;
    return true;
  }
  bool String(std::string &AValue)
  {
    std::uint32_t N = 0;
    if (!U32(N) || Body.size() - At < N)
      return false;
    AValue.assign(Body, At, N);
    At += N;
    return true;
  }
};

constexpr int MaxDescriptors = 3;
} // namespace

std::string EncodeServiceRequest(const TServiceRequest &ARequest)
{
  std::string Body;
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
  if (ABody.empty())
    return std::nullopt;
  TServiceRequest R;
  if (ABody[0] != char(TServiceRequestKind::Run) && ABody[0] != char(TServiceRequestKind::Stop))
    return std::nullopt;
  R.Kind = TServiceRequestKind(ABody[0]);
  TReader In{ABody, 1};
  std::uint32_t Umask = 0, Count = 0;
  if (!In.U32(Umask) || Umask > 0777 || !In.String(R.WorkingFolder) || !In.U32(Count))
    return std::nullopt;
  R.Umask = mode_t(Umask);
  for (std::uint32_t I = 0; I < Count; ++I) {
    std::string A;
    if (!In.String(A))
      return std::nullopt;
    R.Arguments.push_back(std::move(A));
  }
  if (In.At != ABody.size())
    return std::nullopt;
  return R;
}

bool WriteAll(int AFd, const void *AData, size_t ASize)
{
  const char *P = static_cast<const char *>(AData);
  while (ASize > 0) {
    const ssize_t N = send(AFd, P, ASize, MSG_NOSIGNAL);
    if (N < 0 && errno == EINTR)
      continue;
    if (N <= 0)
      return false;
    P += N;
    ASize -= size_t(N);
  }
  return true;
}

bool ReadAll(int AFd, void *AData, size_t ASize)
{
  char *P = static_cast<char *>(AData);
  while (ASize > 0) {
    const ssize_t N = read(AFd, P, ASize);
    if (N < 0 && errno == EINTR)
      continue;
    if (N <= 0)
      return false;
    P += N;
    ASize -= size_t(N);
  }
  return true;
}

std::string EncodeInt(std::int32_t AValue)
{
  return std::string(reinterpret_cast<const char *>(&AValue), sizeof AValue);
}

bool SendWithDescriptors(int ASocket, const std::string &AData, const std::vector<int> &AFds)
{
  if (AData.empty() || AFds.size() > size_t(MaxDescriptors))
    return false;
  alignas(cmsghdr) char Control[CMSG_SPACE(sizeof(int) * MaxDescriptors)] = {};
  iovec Io{const_cast<char *>(AData.data()), 1};
  msghdr Msg{};
  Msg.msg_iov = &Io;
  Msg.msg_iovlen = 1;
  if (!AFds.empty()) {
    Msg.msg_control = Control;
    Msg.msg_controllen = CMSG_SPACE(sizeof(int) * AFds.size());
    cmsghdr *C = CMSG_FIRSTHDR(&Msg);
    C->cmsg_level = SOL_SOCKET;
    C->cmsg_type = SCM_RIGHTS;
    C->cmsg_len = CMSG_LEN(sizeof(int) * AFds.size());
    std::memcpy(CMSG_DATA(C), AFds.data(), sizeof(int) * AFds.size());
  }
  ssize_t N;
  do
    N = sendmsg(ASocket, &Msg, MSG_NOSIGNAL);
  while (N < 0 && errno == EINTR);
  if (N != 1)
    return false;
  return WriteAll(ASocket, AData.data() + 1, AData.size() - 1);
}

bool ReceiveWithDescriptors(int ASocket, std::string *ABody, std::vector<int> *AFds)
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
  do
    N = recvmsg(ASocket, &Msg, MSG_CMSG_CLOEXEC);
  while (N < 0 && errno == EINTR);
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
  if (N != 1 || (Msg.msg_flags & MSG_CTRUNC))
    return Fail();
  // The length's first byte came with the descriptors.
  std::uint32_t Size = 0;
  char Rest[sizeof Size - 1];
  if (!ReadAll(ASocket, Rest, sizeof Rest))
    return Fail();
  char Bytes[sizeof Size] = {First, Rest[0], Rest[1], Rest[2]};
  std::memcpy(&Size, Bytes, sizeof Size);
  if (Size == 0 || Size > MaxServiceRequestSize)
    return Fail();
  ABody->assign(Size, '\0');
  if (!ReadAll(ASocket, ABody->data(), Size))
    return Fail();
  return true;
}
