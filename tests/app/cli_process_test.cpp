// The command line as a process: what happens to its output and its memory
// is decided outside RunCommandLine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness.h"

namespace fs = std::filesystem;

namespace {

// What one child run left behind. A child ended by a signal gets 128 plus the signal's number as
// exitCode, as in a shell: SIGSEGV, 11, reads as 139.
struct Ran {
  int exitCode = -1;
  std::string err;
  long maxRssKb = 0;
  double seconds = 0;
};

// A write to /dev/full fails with ENOSPC. Closed leaves descriptor 1 unopened, so a write there
// fails with EBADF.
enum class Stdout { DevNull, DevFull, Closed };

// The real binary with stdout as asked; `asNobody` drops root first, so that
// file permissions apply.
Ran RunTalvor(const std::vector<std::string>& args, Stdout out, bool asNobody = false) {
  // Nobody may not reach the build folder of a checkout in a private folder.
  const char* binary = asNobody ? BinaryAnyoneCanRun().c_str() : TALVOR_BINARY;
  int errPipe[2];
  EXPECT_EQ(pipe(errPipe), 0);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // Standard error has to take its copy before the pipe's own descriptors are closed; the copy
    // is what survives execv.
    dup2(errPipe[1], STDERR_FILENO);
    close(errPipe[0]);
    close(errPipe[1]);
    if (out == Stdout::Closed) {
      close(STDOUT_FILENO);
    } else {
      const int fd = open(out == Stdout::DevFull ? "/dev/full" : "/dev/null", O_WRONLY);
      dup2(fd, STDOUT_FILENO);
      close(fd);
    }
    // The group goes first: once setuid has given up root, the process may no longer change its
    // group. _exit leaves without running the test program's exit handlers or flushing its buffers
    // a second time.
    if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
    // execv wants a null-terminated array of char*. The pointers borrow from args, which the
    // forked child has its own copy of, and the casts are harmless because execv does not write to
    // the strings.
    std::vector<char*> argv{const_cast<char*>(binary)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary, argv.data());
    // Reached when execv itself failed. 98 and 99 keep trouble in this harness apart from the exit
    // codes the tests expect of the program.
    _exit(98);
  }
  // With the parent's write end still open, the read loop below would never see end of file and
  // would hang.
  close(errPipe[1]);
  Ran r;
  char buf[4096];
  // Reading to the end comes before waiting: a child that fills the pipe would block in its write
  // and never exit.
  for (ssize_t n; (n = read(errPipe[0], buf, sizeof buf)) > 0;) r.err.append(buf, static_cast<size_t>(n));
  close(errPipe[0]);
  int status = 0;
  struct rusage use {};
  // wait4 reports the peak memory of this child alone; getrusage for children would give the
  // highest of those run so far.
  wait4(pid, &status, 0, &use);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.maxRssKb = use.ru_maxrss;
  return r;
}

struct CliProcess : ::testing::Test {
  ScopedWorkDir work;
  void SetUp() override {
    const fs::path src = TALVOR_SOURCE_DIR;
    fs::copy_file(src / "templates/examples/customer.dat", "customer.dat");
    fs::copy_file(src / "templates/dbase.tem", "dbase.tem");
  }
};

TEST_F(CliProcess, OutputThatCannotBeWrittenFailsWithAMessage) {
  const std::vector<std::string> commands[] = {
      {"convert", "customer.dat", "dbase.tem", "-"},
      {"show", "customer.dat"},
      {"dump", "customer.dat"},
      {"--help"},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    // The run to /dev/null is the control: it shows that the command itself works, so the two
    // failures after it can come from standard output alone.
    Ran ok = RunTalvor(args, Stdout::DevNull);
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    Ran full = RunTalvor(args, Stdout::DevFull);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_EQ(full.err, "talvor: standard output: No space left on device\n");
    Ran closed = RunTalvor(args, Stdout::Closed);
    EXPECT_EQ(closed.exitCode, 1);
    EXPECT_EQ(closed.err, "talvor: standard output: Bad file descriptor\n");
  }
}

// 2 GB of nothing, as a screen file and as a template: refused at once, with
// no more memory than a small file takes.
TEST_F(CliProcess, AHugeSparseFileIsRefusedQuicklyInLittleMemory) {
  for (const char* name : {"huge.dat", "huge.tem"}) {
    const int fd = open(name, O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // ftruncate sets the length without writing data, so the file takes hardly any disk space. The
    // off_t operand keeps the shift out of int, which 2 << 30 = 2147483648 would overflow.
    ASSERT_EQ(ftruncate(fd, off_t{2} << 30), 0);
    close(fd);
  }
  // The baseline: what the program needs for an ordinary file, its libraries included. The limit
  // below is relative to it, so it holds across builds.
  const Ran small = RunTalvor({"show", "customer.dat"}, Stdout::DevNull);
  ASSERT_EQ(small.exitCode, 0) << small.err;
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"show", "huge.dat"}, "talvor: huge.dat: Too large for a screen file\n"},
      {{"convert", "huge.dat", "dbase.tem", "-"}, "talvor: huge.dat: Too large for a screen file\n"},
      {{"convert", "customer.dat", "huge.tem", "-"}, "talvor: huge.tem: Too large for a template\n"},
  };
  for (const auto& c : cases) {
    const Ran r = RunTalvor(c.args, Stdout::DevNull);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_LT(r.seconds, 2.0);
    // 16 * 1024 KiB is 16 MiB of leeway, far below the 2 GiB that reading the file whole would
    // add.
    EXPECT_LT(r.maxRssKb, small.maxRssKb + 16 * 1024) << "KiB, against " << small.maxRssKb;
  }
}

TEST_F(CliProcess, AnUnreadableFileIsPermissionDenied) {
  // Root reads anything: the child drops to nobody, who must reach the files.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chmod(work.path.c_str(), 0755), 0);
  }
  // Mode 0 shuts out the owner too, so without root the test works as the current user.
  for (const char* name : {"customer.dat", "dbase.tem"}) ASSERT_EQ(chmod(name, 0), 0);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"show", "customer.dat"}, "talvor: customer.dat: Permission denied\n"},
      {{"convert", "customer.dat", "dbase.tem", "-"}, "talvor: customer.dat: Permission denied\n"},
      {{"show", "missing.dat"}, "talvor: missing.dat: File not found\n"},
  };
  for (const auto& c : cases) {
    const Ran r = RunTalvor(c.args, Stdout::DevNull, root);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
  }
  // With both files unreadable the screen file was the one named. Making it readable again lets
  // convert get as far as the template.
  ASSERT_EQ(chmod("customer.dat", 0644), 0);
  const Ran t = RunTalvor({"convert", "customer.dat", "dbase.tem", "-"}, Stdout::DevNull, root);
  EXPECT_EQ(t.err, "talvor: dbase.tem: Permission denied\n");
}

// The standard output of a shell command that has to end well.
void ReadOutput(const std::string& command, std::string& out) {
  FILE* p = popen(command.c_str(), "r");
  // An ASSERT returns from this function alone, which is why the result comes back through a
  // parameter and callers ask HasFatalFailure before they use it.
  ASSERT_NE(p, nullptr);
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ASSERT_EQ(pclose(p), 0);
}
}  // namespace

// What the README tells: git diff shows screen files through talvor dump.
TEST_F(CliProcess, GitDiffReadsScreenFilesThroughDump) {
  // Name and address are given with each command, so the commit works on a machine where git has
  // no user set up.
  const std::string git = "git -c user.name=t -c user.email=t@t -c init.defaultBranch=main ";
  const std::string talvor = TALVOR_BINARY;
  WriteFileBytes(".gitattributes", "*.dat diff=talvor\n");
  // git runs the textconv command with a file name appended and compares what it prints. The
  // single quotes keep the command and its argument together as one config value.
  ASSERT_EQ(std::system((git + "init -q . && " + git + "config diff.talvor.textconv '" + talvor +
                         " dump' && " + git + "add . && " + git + "commit -qm one").c_str()),
            0);
  // Change one text through the text form.
  std::string text;
  ReadOutput(talvor + " dump customer.dat", text);
  if (HasFatalFailure()) return;
  // 14 is the length of "CUSTOMER ENTRY"; the new text is two characters shorter.
  text.replace(text.find("CUSTOMER ENTRY"), 14, "CLIENT ENTRY");
  WriteFileBytes("edited.txt", text);
  // The import overwrites the committed file in the working tree, which gives git diff two binary
  // versions to compare.
  ASSERT_EQ(std::system((talvor + " import edited.txt customer.dat").c_str()), 0);
  std::string diff;
  ReadOutput(git + "diff customer.dat", diff);
  if (HasFatalFailure()) return;
  EXPECT_NE(diff.find("\n-  text \"CUSTOMER ENTRY\"\n+  text \"CLIENT ENTRY\"\n"), std::string::npos)
      << diff;
  EXPECT_EQ(diff.find("Binary files"), std::string::npos) << diff;
}
