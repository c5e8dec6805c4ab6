/*
 * Works out the print service's socket and lock paths from the executable's identity and this
 * process's environment. ServiceSocketName hashes both into a file name, ServiceFolderPath picks
 * the folder from XDG_RUNTIME_DIR or the user id, and EnsureSafeServiceFolder makes and checks
 * that folder. PrintServiceAddress runs these steps in that order and gives up with none at the
 * first step that fails.
 */
#include "PrintServiceAddress.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

extern char **environ;

namespace {
// Two 64-bit FNV-1a hashes with different starting values: the name only has
// to tell builds and environments apart within one user's private folder.
struct THash
{
  // Both seeds are offset by the same byte-wise step; only B gets the extra shift mix.
  std::uint64_t A = 0xcbf29ce484222325ULL, B = 0x84222325cbf29ce4ULL;
  void Add(const void *AData, size_t ASize)
  {
    const auto *P = static_cast<const unsigned char *>(AData);
    for (size_t I = 0; I < ASize; ++I) {
      A = (A ^ P[I]) * 0x100000001b3ULL;
      B = (B ^ P[I]) * 0x100000001b3ULL;
      // This xor-shift keeps B from being A under another seed, so the two halves of the name
      // differ in more than their start.
      B ^= B >> 29;
    }
  }
  // Each field with its length, so that "ab"+"c" differs from "a"+"bc".
  void Field(const std::string &S)
  {
    const std::uint64_t N = S.size();
    Add(&N, sizeof N);
    Add(S.data(), S.size());
  }
  // The integer's raw bytes in host order; service and launcher run on the same machine.
  void Field(std::uint64_t V) { Add(&V, sizeof V); }
};

std::string VariableName(const std::string &AEntry)
{
  // An entry without '=' counts as a name in full, since find answers npos and substr then takes
  // all of it.
  return AEntry.substr(0, AEntry.find('='));
}

std::string Variable(const std::vector<std::string> &AEnvironment, const std::string &AName)
{
  for (const std::string &E : AEnvironment)
    if (E.size() > AName.size() && E.compare(0, AName.size(), AName) == 0 && E[AName.size()] == '=')
      return E.substr(AName.size() + 1);
  return {};
}
} // namespace

std::optional<TExecutableIdentity> ExecutableIdentity(const std::string &APath)
{
  char Resolved[PATH_MAX];
  // Resolving links first means every link to one program gives the same identity and the same
  // address.
  if (!realpath(APath.c_str(), Resolved))
    return std::nullopt;
  struct stat St;
  if (stat(Resolved, &St) != 0 || !S_ISREG(St.st_mode))
    return std::nullopt;
  TExecutableIdentity Id;
  Id.Path = Resolved;
  Id.Size = std::uint64_t(St.st_size);
  // Seconds and nanoseconds are joined, so a rebuild within the same second still changes the
  // name.
  Id.ModifiedNs = std::int64_t(St.st_mtim.tv_sec) * 1000000000 + St.st_mtim.tv_nsec;
  Id.Device = std::uint64_t(St.st_dev);
  Id.Inode = std::uint64_t(St.st_ino);
  return Id;
}

bool IsVolatileVariable(const std::string &AEntry)
{
  // The shell's bookkeeping, the terminal's size and how long a launcher
  // waits for the service: none of them changes what a print does.
  static const char *const Names[] = {
      "_", "PWD", "OLDPWD", "SHLVL", "COLUMNS", "LINES", "PARVELA_PRINT_SERVICE_WAIT_MS"};
  const std::string Name = VariableName(AEntry);
  return std::any_of(std::begin(Names), std::end(Names), [&](const char *N) { return Name == N; });
}

std::string ServiceSocketName(const TExecutableIdentity &AExe, const std::vector<std::string> &AEnvironment)
{
  THash H;
  H.Field(AExe.Path);
  H.Field(AExe.Size);
  H.Field(std::uint64_t(AExe.ModifiedNs));
  H.Field(AExe.Device);
  H.Field(AExe.Inode);
  std::vector<std::string> Env;
  for (const std::string &E : AEnvironment)
    if (!IsVolatileVariable(E))
      Env.push_back(E);
  // Sorting makes the name independent of the order the environment lists its variables in.
  std::sort(Env.begin(), Env.end());
  // The count goes in before the entries, so where one list ends and the other begins can never
  // shift.
  H.Field(Env.size());
  for (const std::string &E : Env)
    H.Field(E);
  char Name[48];
  // Two 16-digit halves plus ".sock" make 37 characters, well inside the 48-byte buffer.
  std::snprintf(Name, sizeof Name, "%016llx%016llx.sock", static_cast<unsigned long long>(H.A),
                static_cast<unsigned long long>(H.B));
  return Name;
}

std::vector<std::string> ProcessEnvironment()
{
  std::vector<std::string> L;
  for (char **E = environ; E && *E; ++E)
    L.emplace_back(*E);
  return L;
}

std::string ServiceFolderPath(const std::vector<std::string> &AEnvironment, uid_t AUid)
{
  std::string Runtime = Variable(AEnvironment, "XDG_RUNTIME_DIR");
  // An empty or relative XDG_RUNTIME_DIR falls back to /tmp. Trailing slashes are trimmed:
  // "/run/user/1000//" gives "/run/user/1000/parvela".
  if (!Runtime.empty() && Runtime[0] == '/') {
    while (Runtime.size() > 1 && Runtime.back() == '/')
      Runtime.pop_back();
    return Runtime + "/parvela";
  }
  return "/tmp/parvela-" + std::to_string(AUid);
}

bool EnsureSafeServiceFolder(const std::string &AFolder, uid_t AUid, std::string *AWhy)
{
  auto Fail = [&](const std::string &AText) {
    if (AWhy)
      *AWhy = AFolder + ": " + AText;
    return false;
  };
  // An existing folder is accepted here and then checked like a new one; mkdir's mode is also cut
  // by the umask.
  if (mkdir(AFolder.c_str(), 0700) != 0 && errno != EEXIST)
    return Fail("cannot be made");
  struct stat St;
  // lstat does not follow a symbolic link, so a link fails the folder test below even when it
  // points at a folder.
  if (lstat(AFolder.c_str(), &St) != 0)
    return Fail("cannot be read");
  if (!S_ISDIR(St.st_mode))
    return Fail("is not a folder");
  if (St.st_uid != AUid)
    return Fail("belongs to another user");
  // Any bit for group or others, read, write or enter, makes the folder fail.
  if ((St.st_mode & 077) != 0)
    return Fail("may be entered by other users");
  return true;
}

std::optional<TServiceAddress> PrintServiceAddress(const std::string &AExePath)
{
  const std::optional<TExecutableIdentity> Exe = ExecutableIdentity(AExePath);
  if (!Exe)
    return std::nullopt;
  const std::vector<std::string> Env = ProcessEnvironment();
  const std::string Folder = ServiceFolderPath(Env, geteuid());
  if (!EnsureSafeServiceFolder(Folder, geteuid()))
    return std::nullopt;
  const std::string Name = ServiceSocketName(*Exe, Env);
  TServiceAddress A;
  A.Socket = Folder + '/' + Name;
  // The last five characters, ".sock", are swapped for ".lock", so lock and socket share one hash.
  A.Lock = A.Socket.substr(0, A.Socket.size() - 5) + ".lock";
  // sun_path needs room for the terminating nul, hence >=. This check comes after the folder was
  // made, so the folder may be left even when none is returned.
  if (A.Socket.size() >= sizeof(sockaddr_un::sun_path))
    return std::nullopt;
  return A;
}
