#pragma once
// Where the print service of one program and one environment listens. The
// launcher and the service work the address out alike, each on its own: a
// launcher meets only a service of the very same parvela-cli (path, size,
// modification time, inode) started with the same environment, so another
// CUPS_SERVER, HOME, LANG or an upgraded program never reaches an old service.
// Plain C++ and POSIX: the launcher loads no Qt.
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// What tells one build of an executable from another.
struct TExecutableIdentity
{
  std::string Path; // absolute, symbolic links resolved
  std::uint64_t Size = 0;
  std::int64_t ModifiedNs = 0;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  bool operator==(const TExecutableIdentity &) const = default;
};

// The identity of the file at APath (resolved); none when it cannot be read.
std::optional<TExecutableIdentity> ExecutableIdentity(const std::string &APath);

// Environment variables that differ from shell to shell without changing what
// a run does ("_", PWD, OLDPWD, SHLVL, ..., and the launcher's wait for the
// service): they are left out of the address.
bool IsVolatileVariable(const std::string &AEntry);

// The socket's file name (without folder): a hash of the executable's identity
// and of the environment (entries "NAME=VALUE", in any order) minus the
// volatile variables.
std::string ServiceSocketName(const TExecutableIdentity &AExe, const std::vector<std::string> &AEnvironment);

// The environment of this process as entries.
std::vector<std::string> ProcessEnvironment();

// The folder of the sockets: $XDG_RUNTIME_DIR/parvela when XDG_RUNTIME_DIR is
// an absolute path, else /tmp/parvela-UID.
std::string ServiceFolderPath(const std::vector<std::string> &AEnvironment, uid_t AUid);

// Makes AFolder (mode 0700) when missing and answers whether it is safe to
// listen in: a real folder (no symbolic link) owned by AUid that no one else
// may enter. AWhy says what is wrong.
bool EnsureSafeServiceFolder(const std::string &AFolder, uid_t AUid, std::string *AWhy = nullptr);

struct TServiceAddress
{
  std::string Socket; // the Unix socket's path
  std::string Lock;   // locked while a service checks for a rival and binds
};

// The address for the executable at AExePath in this process's environment;
// none when the folder is unsafe, the executable unreadable or the path too
// long for a Unix socket.
std::optional<TServiceAddress> PrintServiceAddress(const std::string &AExePath);
