#pragma once
// What the launcher and the print service say to each other over the service's
// Unix socket, one request a connection:
//   launcher -> service  the request: the wire's version, its kind, umask,
//                        working folder and arguments, with the launcher's
//                        standard input, output and error passed along
//                        (SCM_RIGHTS)
//   service -> launcher  'Y' (ready: it would run it now) or 'D' (declined:
//                        run it yourself)
//   launcher -> service  'G' (go) after 'Y', or the connection closed
//   service -> launcher  after 'G': 'R' and the exit code once it ran, or 'X'
//                        (dropped unrun: the go came too late)
// The service runs nothing before it has read the go, and drops a request
// whose connection ends before it: a launcher that waited too long for 'Y'
// closes without 'G' and runs the print itself, so no print runs twice. Once
// it has sent 'G' the launcher never runs the print itself.
// A request to stop is answered 'S' with the number of runs served.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// The exit code of a print the launcher left to the service (it sent the go)
// and then lost (the service ended or the connection broke before it
// answered): the labels may or may not have been printed.
constexpr int PrintServiceLostExitCode = 3;

// The first byte of every request's body; a request of another version is
// dropped unanswered (the launcher then runs the print itself). Neither 'P'
// nor 'S', which began the body before there was a version, so that a service
// and a launcher of that time refuse each other's requests too.
constexpr char ServiceWireVersion = 2;

enum class TServiceRequestKind : char
{
  Run = 'P',
  Stop = 'S'
};

struct TServiceRequest
{
  TServiceRequestKind Kind = TServiceRequestKind::Run;
  mode_t Umask = 022;
  std::string WorkingFolder;
  std::vector<std::string> Arguments; // argv, the program name first
};

constexpr char ServiceReady = 'Y';
constexpr char ServiceDeclined = 'D';
constexpr char LauncherGo = 'G';
constexpr char ServiceResult = 'R';
constexpr char ServiceDropped = 'X';
constexpr char ServiceStopped = 'S';

// How long the service waits for the rest of a request and for the go: a
// client that connects and says nothing must not hold up the prints behind it.
constexpr int ServicePatienceMs = 5000;

// The bytes of a request (a length-prefixed body).
std::string EncodeServiceRequest(const TServiceRequest &ARequest);
// A request from its body (without the length); none when malformed.
std::optional<TServiceRequest> DecodeServiceRequest(const std::string &ABody);

// The longest body a service reads.
constexpr std::uint32_t MaxServiceRequestSize = 4u << 20;

// The time by which a read or write must have finished; NoWireDeadline waits
// as long as it takes.
using TWireClock = std::chrono::steady_clock;
constexpr TWireClock::time_point NoWireDeadline = TWireClock::time_point::max();
// The deadline AMilliseconds from now.
TWireClock::time_point WireDeadlineIn(int AMilliseconds);

// The reads and writes below answer false on an error, the end of the stream
// (reading) or the deadline; errno is ETIMEDOUT for the deadline. They work on
// blocking and non-blocking sockets alike, but only a non-blocking socket keeps
// a write that does not fit the socket's buffer to the deadline.

// Sends AData on ASocket with the descriptors AFds attached to its first byte.
bool SendWithDescriptors(int ASocket, const std::string &AData, const std::vector<int> &AFds,
                         TWireClock::time_point ADeadline = NoWireDeadline);
// Reads one request from ASocket: its body and the descriptors that came with
// it (close-on-exec). False on a short, oversized or broken request (any
// descriptors received are closed).
bool ReceiveWithDescriptors(int ASocket, std::string *ABody, std::vector<int> *AFds,
                            TWireClock::time_point ADeadline = NoWireDeadline);

// Whole writes and reads, retried after signals.
bool WriteAll(int AFd, const void *AData, size_t ASize, TWireClock::time_point ADeadline = NoWireDeadline);
bool ReadAll(int AFd, void *AData, size_t ASize, TWireClock::time_point ADeadline = NoWireDeadline);

// The 32-bit value in the byte order of the machine (both ends are on it).
std::string EncodeInt(std::int32_t AValue);
