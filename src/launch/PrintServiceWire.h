#pragma once
// What the launcher and the print service say to each other over the service's
// Unix socket, one request a connection:
//   launcher -> service  the request: its kind, umask, working folder and
//                        arguments, with the launcher's standard input,
//                        output and error passed along (SCM_RIGHTS)
//   service -> launcher  'A' (taken: it runs now) or 'D' (declined: run it
//                        yourself), then after the run 'R' and the exit code
// A request to stop is answered 'S' with the number of runs served.
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// The exit code of a print the service took and then lost (it ended or the
// connection broke before it answered): the labels may or may not have been
// printed.
constexpr int PrintServiceLostExitCode = 3;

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

constexpr char ServiceTaken = 'A';
constexpr char ServiceDeclined = 'D';
constexpr char ServiceResult = 'R';
constexpr char ServiceStopped = 'S';

// The bytes of a request (a length-prefixed body).
std::string EncodeServiceRequest(const TServiceRequest &ARequest);
// A request from its body (without the length); none when malformed.
std::optional<TServiceRequest> DecodeServiceRequest(const std::string &ABody);

// The longest body a service reads.
constexpr std::uint32_t MaxServiceRequestSize = 4u << 20;

// Sends AData on ASocket with the descriptors AFds attached to its first byte.
bool SendWithDescriptors(int ASocket, const std::string &AData, const std::vector<int> &AFds);
// Reads one request from ASocket: its body and the descriptors that came with
// it (close-on-exec). False on a short, oversized or broken request (any
// descriptors received are closed).
bool ReceiveWithDescriptors(int ASocket, std::string *ABody, std::vector<int> *AFds);

// Whole writes and reads, retried after signals; false on an error or, for
// reading, the end of the stream before ASize bytes.
bool WriteAll(int AFd, const void *AData, size_t ASize);
bool ReadAll(int AFd, void *AData, size_t ASize);

// The 32-bit value in the byte order of the machine (both ends are on it).
std::string EncodeInt(std::int32_t AValue);
