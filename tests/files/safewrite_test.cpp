// The safe writer on real files: links kept, hard links shared, faults that
// keep the old bytes, and saves killed at random points that leave nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "files/safewrite.h"
#include "harness.h"

namespace fs = std::filesystem;

namespace {
constexpr uid_t kNobody = 65534;

// Names the writer may leave: hidden temporaries and copies of old contents.
std::vector<std::string> Leftovers(const std::string& dir = ".") {
  std::vector<std::string> found;
  for (const std::string& n : DirectoryNames(dir))
    if (n.rfind(".talvor-", 0) == 0 || n.find(".talvor-old-") != std::string::npos)
      found.push_back(n);
  return found;
}

ino_t Inode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

struct Result {
  WriteOutcome outcome = WriteOutcome::Failed;
  std::string error;
};

// The save in a child of its own, so it can run as another user or under a
// file size limit without touching this process.
Result SaveInChild(const std::string& path, const std::string& bytes, bool unprivileged,
                   rlim_t sizeLimit) {
  int fds[2];
  if (::pipe(fds) != 0) return {WriteOutcome::Failed, "pipe"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (unprivileged && ::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(90);
    if (sizeLimit) {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit r = {sizeLimit, sizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &r);
    }
    std::string error;
    const WriteOutcome o = WriteFileReplacing(path, bytes, error);
    const ssize_t n = ::write(fds[1], error.data(), error.size());
    ::_exit(n < 0 ? 91 : static_cast<int>(o));
  }
  ::close(fds[1]);
  Result r;
  char buf[256];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) r.error.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 2) return {WriteOutcome::Failed, "child died"};
  r.outcome = static_cast<WriteOutcome>(WEXITSTATUS(status));
  return r;
}

TEST(SafeWrite, LinksStayLinksAndHardLinksShareTheNewBytes) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* path;      // what is saved
    const char* contents;  // the file that must hold the new bytes
    std::vector<const char*> links;  // must still be symbolic links
  } cases[] = {
      {"plain file", [] { WriteFileBytes("f", "old"); }, "f", "f", {}},
      {"new file", [] {}, "f", "f", {}},
      {"link to a file", [] { WriteFileBytes("f", "old"), fs::create_symlink("f", "l"); }, "l", "f", {"l"}},
      {"dangling link", [] { fs::create_directory("d"), fs::create_symlink("d/f", "l"); }, "l", "d/f", {"l"}},
      {"chain of links",
       [] { WriteFileBytes("f", "old"), fs::create_symlink("f", "l1"), fs::create_symlink("l1", "l2"); },
       "l2", "f", {"l1", "l2"}},
      {"link to a dangling link", [] { fs::create_symlink("f", "l1"), fs::create_symlink("l1", "l2"); },
       "l2", "f", {"l1", "l2"}},
      {"link by absolute path",
       [] { WriteFileBytes("f", "old"), fs::create_symlink(fs::absolute("f"), "l"); }, "l", "f", {"l"}},
  };
  for (const Case& c : cases) {
    ScopedWorkDir dir;
    c.setup();
    std::string error;
    EXPECT_EQ(WriteFileReplacing(c.path, "new", error), WriteOutcome::Written) << c.name << ": " << error;
    EXPECT_EQ(ReadFileBytes(c.contents), "new") << c.name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.contents))) << c.name;
    for (const char* l : c.links) EXPECT_TRUE(fs::is_symlink(l)) << c.name << ": " << l;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << c.name;
  }

  // Hard links: the inode stays, so every name sees the new bytes, mode kept.
  ScopedWorkDir dir;
  WriteFileBytes("a", "old");
  ::chmod("a", 0640);
  fs::create_hard_link("a", "b");
  const ino_t before = Inode("a");
  std::string error;
  EXPECT_EQ(WriteFileReplacing("b", "longer new bytes", error), WriteOutcome::Written) << error;
  EXPECT_EQ(WriteFileReplacing("a", "s", error), WriteOutcome::Written) << error;  // shrinks too
  EXPECT_EQ(Inode("a"), before);
  EXPECT_EQ(Inode("b"), before);
  EXPECT_EQ(ReadFileBytes("b"), "s");
  EXPECT_EQ(fs::status("b").permissions(), fs::perms(0640));
  EXPECT_EQ(fs::hard_link_count("a"), 2u);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// Saves that must not happen: the old bytes stay, links stay links, nothing is
// left beside them, and the reason is the one the user needs.
TEST(SafeWrite, RefusedAndFailedSavesKeepTheOldBytes) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* path;
    bool unprivileged;  // run as a user whom the directory's mode stops (root passes any)
    rlim_t sizeLimit;   // the new bytes do not fit
    WriteOutcome outcome;
    const char* error;  // what the message says ("" the usual one for the outcome)
    std::vector<std::pair<const char*, const char*>> files;  // name, bytes after
  } cases[] = {
      {"read-only directory",
       [] {
         fs::create_directory("ro");
         WriteFileBytes("ro/f", "old");
         if (::geteuid() == 0 && (::chown("ro", kNobody, kNobody) != 0 || ::chown("ro/f", kNobody, kNobody) != 0))
           ADD_FAILURE() << "chown";
         ::chmod("ro", 0555);
       },
       "ro/f", true, 0, WriteOutcome::CannotCreate, "Directory is not writable", {{"ro/f", "old"}}},
      {"read-only directory, hard-linked file",
       [] {
         fs::create_directory("ro");
         WriteFileBytes("ro/f", "old");
         fs::create_hard_link("ro/f", "ro/g");
         if (::geteuid() == 0 && (::chown("ro", kNobody, kNobody) != 0 || ::chown("ro/f", kNobody, kNobody) != 0))
           ADD_FAILURE() << "chown";
         ::chmod("ro", 0555);
       },
       "ro/g", true, 0, WriteOutcome::CannotCreate, "Directory is not writable", {{"ro/f", "old"}}},
      {"new file in a read-only directory",
       [] {
         fs::create_directory("ro");
         if (::geteuid() == 0 && ::chown("ro", kNobody, kNobody) != 0) ADD_FAILURE() << "chown";
         ::chmod("ro", 0555);
       },
       "ro/f", true, 0, WriteOutcome::CannotCreate, "Directory is not writable", {}},
      {"read-only file",
       [] {
         WriteFileBytes("f", "old");
         if (::geteuid() == 0 && ::chown("f", kNobody, kNobody) != 0) ADD_FAILURE() << "chown";
         ::chmod("f", 0444);
       },
       "f", true, 0, WriteOutcome::CannotCreate, "Permission denied", {{"f", "old"}}},
      {"a directory as the name", [] { fs::create_directory("d"); }, "d", false, 0, WriteOutcome::CannotCreate,
       "Not a regular file", {}},
      {"a pipe nobody reads", [] { ::mkfifo("p", 0644); }, "p", false, 0, WriteOutcome::CannotCreate,
       "Not a regular file", {}},
      {"link into a missing directory", [] { fs::create_symlink("nowhere/f", "l"); }, "l", false, 0,
       WriteOutcome::CannotCreate, "Link points into a missing directory", {}},
      {"link loop", [] { fs::create_symlink("l2", "l1"), fs::create_symlink("l1", "l2"); }, "l1", false, 0,
       WriteOutcome::CannotCreate, "", {}},
      {"disk full", [] { WriteFileBytes("f", "old"); }, "f", false, 100, WriteOutcome::Failed,
       "Output not written", {{"f", "old"}}},
      {"disk full through a link", [] { WriteFileBytes("f", "old"), fs::create_symlink("f", "l"); }, "l",
       false, 100, WriteOutcome::Failed, "Output not written", {{"f", "old"}}},
      {"disk full, hard-linked file", [] { WriteFileBytes("f", "old"), fs::create_hard_link("f", "g"); },
       "g", false, 100, WriteOutcome::Failed, "Output not written", {{"f", "old"}, {"g", "old"}}},
  };
  const std::string big(4096, 'n');
  for (const Case& c : cases) {
    ScopedWorkDir dir;
    ::chmod(".", 0755);  // the unprivileged child must reach its files
    c.setup();
    const std::vector<std::string> before = DirectoryNames(".");
    const Result r = SaveInChild(c.path, big, c.unprivileged, c.sizeLimit);
    EXPECT_EQ(r.outcome, c.outcome) << c.name << ": " << r.error;
    if (*c.error) {
      EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.name << ": " << r.error;
    } else {
      EXPECT_EQ(r.error, "") << c.name;
    }
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(ReadFileBytes(name), bytes) << c.name << ": " << name;
    EXPECT_EQ(DirectoryNames("."), before) << c.name;
    for (const char* d : {".", "ro"})
      if (fs::is_directory(d)) {
        EXPECT_EQ(Leftovers(d), std::vector<std::string>{}) << c.name;
        ::chmod(d, 0755);
      }
    for (const char* l : {"l", "l1"})
      if (fs::exists(fs::symlink_status(l))) {
        EXPECT_TRUE(fs::is_symlink(l)) << c.name;
      }
  }
}

// A name that must be new (a recovery file) is never taken over: not a file,
// not a link, dangling or not; a free name is written as usual.
TEST(SafeWrite, ANewNameOnlyIsNeverReplaced) {
  ScopedWorkDir dir;
  WriteFileBytes("f", "old");
  fs::create_symlink("f", "l");
  fs::create_symlink("missing", "dangling");
  for (const char* name : {"f", "l", "dangling"}) {
    std::string error;
    errno = 0;
    EXPECT_EQ(WriteFileReplacing(name, "new", error, false), WriteOutcome::Failed) << name;
    EXPECT_EQ(errno, EEXIST) << name;
  }
  EXPECT_EQ(ReadFileBytes("f"), "old");
  EXPECT_FALSE(fs::exists("missing"));
  std::string error;
  EXPECT_EQ(WriteFileReplacing("fresh", "new", error, false), WriteOutcome::Written) << error;
  EXPECT_EQ(ReadFileBytes("fresh"), "new");
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// A crash in the middle of writing a hard-linked file in place (SIGXFSZ's default
// action ends the process at the size limit): the file is cut, the copy beside
// it holds every old byte, and a later save puts them back.
TEST(SafeWrite, AHardLinkedFileCutByACrashHasItsOldBytesBesideIt) {
  ScopedWorkDir dir;
  const std::string old = "the old contents";
  WriteFileBytes("f", old);
  fs::create_hard_link("f", "g");
  const pid_t pid = ::fork();
  if (pid == 0) {
    struct rlimit none = {0, 0}, size = {100, 100};
    ::setrlimit(RLIMIT_CORE, &none);
    ::setrlimit(RLIMIT_FSIZE, &size);
    std::string e;
    WriteFileReplacing("g", std::string(4096, 'n'), e);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  EXPECT_EQ(ReadFileBytes("f"), std::string(100, 'n'));
  EXPECT_EQ(Inode("f"), Inode("g"));
  const std::vector<std::string> left = Leftovers();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].rfind("g.talvor-old-", 0), 0u) << left[0];
  EXPECT_EQ(ReadFileBytes(left[0]), old);
  // The next save in the directory, of any file, puts the old bytes back in
  // place (both names, one inode) and removes the copy.
  const ino_t inode = Inode("f");
  std::string error;
  ASSERT_EQ(WriteFileReplacing("other", "x", error), WriteOutcome::Written) << error;
  EXPECT_EQ(ReadFileBytes("g"), old);
  EXPECT_EQ(Inode("f"), inode);
  EXPECT_EQ(Inode("g"), inode);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// kill -9 at random points of a save. After each: the file holds the old bytes
// or all the new ones (a hard-linked file may be cut only while a copy of its old
// bytes is on disk), a link is still a link, and the next save leaves no
// temporary file of the dead one behind.
TEST(SafeWrite, ASaveKilledAnywhereLosesNothingAndLeavesNothing) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    const char* path;
    const char* contents;
    bool hardLinked;
    bool startsMissing;  // the target does not exist before the save
  } cases[] = {
      {"plain file", [] { WriteFileBytes("f", "old"); }, "f", "f", false, false},
      {"link to a file", [] { WriteFileBytes("f", "old"), fs::create_symlink("f", "l"); }, "l", "f", false, false},
      {"dangling link", [] { fs::create_symlink("f", "l"); }, "l", "f", false, true},
      {"hard-linked file", [] { WriteFileBytes("f", "old"), fs::create_hard_link("f", "g"); }, "g", "f", true,
       false},
  };
  const std::string fresh(1 << 18, 'N');
  std::mt19937 rng(12345);
  int sawOld = 0, sawNew = 0, cut = 0, leftImmediately = 0, settledCopies = 0;
  for (const Case& c : cases) {
    ScopedWorkDir dir;
    c.setup();
    const std::string old = ReadFileBytes(c.contents);
    // How long an undisturbed save takes; kills land anywhere in it and a bit beyond.
    std::string error;
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(WriteFileReplacing(c.path, fresh, error), WriteOutcome::Written) << error;
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - t0);
    for (int trial = 0; trial < 50; ++trial) {
      // Back to the state before the save.
      if (c.startsMissing)
        fs::remove("f");
      else
        ASSERT_EQ(WriteFileReplacing(c.contents, old, error), WriteOutcome::Written) << error;
      ASSERT_EQ(Leftovers(), std::vector<std::string>{}) << c.name;
      const ino_t inode = Inode(c.contents);
      const pid_t pid = ::fork();
      if (pid == 0) {
        std::string e;
        WriteFileReplacing(c.path, fresh, e);
        ::_exit(0);
      }
      std::uniform_int_distribution<long> delay(0, took.count() * 3 / 2 + 200);
      ::usleep(static_cast<useconds_t>(delay(rng)));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);

      const std::string now = ReadFileBytes(c.contents);
      const bool missing = !fs::exists(c.contents);
      if (c.path == std::string("l")) {
        EXPECT_TRUE(fs::is_symlink(c.path)) << c.name;
      }
      std::vector<std::string> left = Leftovers();
      if (c.hardLinked) {
        EXPECT_EQ(Inode("f"), inode) << c.name;
        EXPECT_EQ(Inode("g"), inode) << c.name;
        if (now != old && now != fresh) {
          // Cut in the middle of the write in place: the copy must hold the old bytes.
          ++cut;
          ASSERT_EQ(left.size(), 1u) << c.name << " trial " << trial;
          EXPECT_EQ(ReadFileBytes(left[0]), old) << c.name;
        }
        // A later save in the directory settles what the dead one left: the
        // copy goes, and a file it cut has its old bytes back.
        if (!left.empty()) {
          ASSERT_EQ(WriteFileReplacing("other", "x", error), WriteOutcome::Written) << error;
          const std::string settled = ReadFileBytes(c.contents);
          EXPECT_TRUE(settled == old || settled == fresh) << c.name << " trial " << trial << ": " << settled.size();
          EXPECT_EQ(Inode("f"), inode) << c.name;
          EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << c.name << " trial " << trial;
          fs::remove("other");
          ++settledCopies;
        }
      } else if (c.startsMissing) {
        EXPECT_TRUE(missing || now == fresh) << c.name << " trial " << trial << ": " << now.size() << " bytes";
      } else {
        EXPECT_TRUE(now == old || now == fresh) << c.name << " trial " << trial << ": " << now.size() << " bytes";
      }
      sawOld += now == old || missing;
      sawNew += now == fresh;
      leftImmediately += static_cast<int>(Leftovers().size());
    }
    // The next save in the directory clears what a killed one left.
    ASSERT_EQ(WriteFileReplacing(c.path, fresh, error), WriteOutcome::Written) << error;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << c.name;
  }
  // The kills fell both before and after the rename, not all on one side.
  EXPECT_GT(sawOld, 0);
  EXPECT_GT(sawNew, 0);
  std::printf("kills: %d with the old contents, %d with the new, %d in a write in place (its copy kept), "
              "%d temporary names left until the next save, %d old copies settled by it\n",
              sawOld, sawNew, cut, leftImmediately, settledCopies);
}
}  // namespace

namespace {
// Links are followed as the kernel's protected-links rule would: in a sticky
// directory anyone may write to, only a link of the user's own or of the
// directory's owner; another user's link there is refused by name and what it
// points to is left alone.
TEST(SafeWrite, AnotherUsersLinkInASharedDirectoryIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link needs root";
  struct Case {
    const char* name;
    mode_t dirMode;
    uid_t dirOwner, linkOwner;
    bool followed;
  } cases[] = {
      {"another user's link in a shared directory", 01777, 0, kNobody, false},
      {"the user's own link there", 01777, 0, 0, true},
      {"the directory owner's link", 01777, kNobody, kNobody, true},
      {"another user's link, directory not sticky", 0777, 0, kNobody, true},
      {"another user's link, sticky but not writable by all", 01755, 0, kNobody, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedWorkDir dir;
    WriteFileBytes("secret", "root's own");
    ASSERT_EQ(::chmod("secret", 0600), 0);
    ASSERT_EQ(::mkdir("shared", 0755), 0);
    ASSERT_EQ(::chown("shared", c.dirOwner, c.dirOwner), 0);
    ASSERT_EQ(::chmod("shared", c.dirMode), 0);
    ASSERT_EQ(::symlink("../secret", "shared/report.prg"), 0);
    ASSERT_EQ(::lchown("shared/report.prg", c.linkOwner, c.linkOwner), 0);
    std::string error;
    const WriteOutcome o = WriteFileReplacing("shared/report.prg", "new", error);
    EXPECT_TRUE(fs::is_symlink("shared/report.prg"));
    if (c.followed) {
      EXPECT_EQ(o, WriteOutcome::Written) << error;
      EXPECT_EQ(ReadFileBytes("secret"), "new");
    } else {
      EXPECT_EQ(o, WriteOutcome::CannotCreate);
      EXPECT_EQ(error, "Link shared/report.prg is another user's; not followed");
      EXPECT_EQ(ReadFileBytes("secret"), "root's own");
      EXPECT_EQ(DirectoryNames("shared"), std::vector<std::string>{"report.prg"});
    }
  }
}
}  // namespace

namespace {
// On a read-only mount the refusal says so, for a new name and for a file
// that is there. The mount is a tmpfs in a mount namespace of a child's own.
TEST(SafeWrite, AReadOnlyFileSystemIsNamed) {
  ScopedWorkDir dir;
  ASSERT_EQ(::mkdir("ro", 0755), 0);
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", "ro", "tmpfs", 0, nullptr) != 0)
      ::_exit(77);
    WriteFileBytes("ro/f", "old");
    if (::mount(nullptr, "ro", nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) ::_exit(78);
    std::string report;
    for (const char* name : {"ro/new", "ro/f"}) {
      std::string error;
      const WriteOutcome o = WriteFileReplacing(name, "new", error);
      report += std::string(name) + ":" + std::to_string(static_cast<int>(o)) + ":" + error + ":" +
                ReadFileBytes(name) + "\n";
    }
    const ssize_t n = ::write(fds[1], report.data(), report.size());
    ::_exit(n < 0 ? 79 : 0);
  }
  ::close(fds[1]);
  std::string report;
  char buf[512];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here (needs root)";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  const int refused = static_cast<int>(WriteOutcome::CannotCreate);
  EXPECT_EQ(report, "ro/new:" + std::to_string(refused) + ":Read-only file system:\n" +
                        "ro/f:" + std::to_string(refused) + ":Read-only file system:old\n");
}
}  // namespace
