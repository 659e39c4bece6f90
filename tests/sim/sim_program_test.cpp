// The qx4400-sim program: its printed resource entry, its endpoints, its command log, its
// options, and a clean stop on SIGINT and SIGTERM that removes the socket or the link.
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "sim_client.h"

namespace {

constexpr int ProgramWaitMs = 10000;  // bound only, so that a broken program cannot hang a test

struct Program {
  pid_t pid = -1;
  int output = -1;  // the program's standard output
};

Program Start(const std::vector<std::string>& arguments) {
  // The program is looked up beside the running test binary, so the working directory does not
  // matter.
  const std::string path =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qx4400-sim").string();
  // Everything the child needs is made before the fork: only async-signal-safe calls after it.
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) {
    // These pointers lead into the caller's strings, which live until Start returns and so past
    // the exec in the child.
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int pipeFds[2];
  // Close-on-exec removes the original descriptors from the started program. The copies made by
  // dup2 do not inherit the flag, so its standard output and error stay open.
  if (quiet < 0 || pipe2(pipeFds, O_CLOEXEC) != 0) {
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process, and 127 cannot be mistaken for the 0 or 2 the tests expect.
    _exit(127);
  }
  close(quiet);
  // While the parent held this write end, reading the output would never come to an end, even
  // after the program exited.
  close(pipeFds[1]);
  return {pid, pipeFds[0]};
}

// Standard output up to its first line feed (or its end).
std::string FirstLine(const Program& program) {
  std::string line;
  char c = 0;
  pollfd entry{program.output, POLLIN, 0};
  // Reads single bytes so that anything after the line feed stays in the pipe. The tests also use
  // this as their start signal: they touch the socket or link only once the line has come.
  while (poll(&entry, 1, ProgramWaitMs) > 0 && read(program.output, &c, 1) == 1 && c != '\n') {
    line += c;
  }
  return line;
}

std::string AllOutput(const Program& program) {
  std::string text;
  char chunk[1024];
  pollfd entry{program.output, POLLIN, 0};
  // Starts at 1 to enter the loop, then stops at the end of the output, on an error or when the
  // wait runs out.
  for (ssize_t got = 1; got > 0 && poll(&entry, 1, ProgramWaitMs) > 0;) {
    got = read(program.output, chunk, sizeof chunk);
    // A failed read returns -1, which must not become a huge unsigned length.
    text.append(chunk, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  }
  return text;
}

// The exit code after `signal` (0 sends none), or -1 when the program did not end in time.
int Finish(Program& program, int signal) {
  if (signal != 0) {
    kill(program.pid, signal);
  }
  int status = 0;
  for (int waited = 0; waited < ProgramWaitMs; waited += 10) {
    // Polls every 10 ms, about 1000 times for the 10 s bound, since waitpid has no timeout of its
    // own.
    if (waitpid(program.pid, &status, WNOHANG) == program.pid) {
      close(program.output);
      // A program killed by the signal also gives -1, so a 0 after SIGTERM or SIGINT proves that
      // it caught the signal and left by itself.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(10000);
  }
  kill(program.pid, SIGKILL);
  // Waits without a limit, which is fine after SIGKILL, and reaps the child so that no zombie
  // stays behind.
  waitpid(program.pid, &status, 0);
  close(program.output);
  return -1;
}

TEST(SimProgramTest, ServesUsbLogsCommandsAndRemovesTheSocketOnSigterm) {
  TempFolder folder;
  const std::string socketPath = folder.Path() + "/qx4400.sock";
  const std::string logPath = folder.Path() + "/commands.log";
  Program program = Start({"--usb", socketPath, "--model", "QX4062MD", "--serial-number", "SN7",
                           "--log", logPath});
  EXPECT_EQ(FirstLine(program),
            "VARNELIGHT_VISA_RESOURCES=USB0::0x5345::0x4400::SN7::INSTR=" + socketPath);
  {
    // The inner scope closes this connection before the program is told to stop.
    SimClient client(Transport::Usb, socketPath);
    client.Send("*IDN?");
    EXPECT_EQ(client.ReadText(), "TAMSK TECHNOLOGIES,QX4062MD,SN7,03.08.02\n");
    client.Send(":NO:SUCH?");
    EXPECT_TRUE(client.StaysQuiet());
  }
  EXPECT_EQ(Finish(program, SIGTERM), 0);
  // symlink_status does not follow links, so a link left behind would count as existing even if
  // its target were gone. The serial tests rely on this.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(socketPath)));
  // Read only after the program has ended, so the log is complete.
  std::ifstream log(logPath);
  std::stringstream logged;
  logged << log.rdbuf();
  const std::string text = logged.str();
  EXPECT_NE(text.find("*IDN?"), std::string::npos);
  // Compares positions in the text: the log keeps the order in which the commands were sent.
  EXPECT_LT(text.find("*IDN?"), text.find(":NO:SUCH?"));
  EXPECT_EQ(text.find("*IDN?   [not understood]"), std::string::npos);
  EXPECT_NE(text.find(":NO:SUCH?   [not understood]"), std::string::npos);
}

TEST(SimProgramTest, LinksItsTerminalForEachFramingAndRemovesTheLinkOnSigint) {
  const struct {
    const char* framing;
    Transport transport;
  } cases[] = {{"visa", Transport::VisaSerial}, {"length", Transport::LengthPrefixed}};
  for (const auto& c : cases) {
    TempFolder folder;
    const std::string link = folder.Path() + "/ttyQX";
    Program program = Start({"--serial", link, "--framing", c.framing});
    const std::string line = FirstLine(program);
    // Only the visa framing yields a full resource entry. For the other one the line need only
    // mention the link.
    if (c.transport == Transport::VisaSerial) {
      EXPECT_EQ(line, "VARNELIGHT_VISA_RESOURCES=ASRL" + link + "::INSTR=" + link);
    } else {
      EXPECT_NE(line.find(link), std::string::npos) << line;
    }
    ASSERT_TRUE(std::filesystem::is_symlink(link)) << c.framing;
    // rfind with start 0 matches only at the beginning, so this tests for the prefix.
    EXPECT_EQ(std::filesystem::read_symlink(link).string().rfind("/dev/pts/", 0), 0u);
    {
      SimClient client(c.transport, link);
      client.Send(":WAVEFORM:DATA? CHANNEL1");
      // ReadBlock checks the framing of the client's transport, so a program using the wrong
      // framing gives no block here.
      const std::optional<std::string> block = client.ReadBlock();
      ASSERT_TRUE(block) << c.framing;
      EXPECT_EQ(block->size(), 600u);
    }
    EXPECT_EQ(Finish(program, SIGINT), 0) << c.framing;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link))) << c.framing;
  }
}

TEST(SimProgramTest, FollowsAHungUpTerminalWithItsLink) {
  TempFolder folder;
  const std::string link = folder.Path() + "/ttyQX";
  Program program = Start({"--serial", link, "--fault", "droplink"});
  FirstLine(program);
  // Remembered before the hang-up, to tell the new terminal from the old one.
  const std::filesystem::path first = std::filesystem::read_symlink(link);
  {
    SimClient client(Transport::VisaSerial, link);
    // With this fault set, the command is met by a hang-up instead of being served as usual.
    client.Send(":STOP");
    EXPECT_TRUE(client.SeesHangUp());
  }
  // The link moves to the new terminal, which answers. (The link is briefly missing while
  // it is replaced.)
  const auto target = [&link] {
    // With an error code, a missing link gives an empty path instead of an exception, and the loop
    // below takes that as not ready yet.
    std::error_code missing;
    return std::filesystem::read_symlink(link, missing);
  };
  // Waits at most 100 * 50 ms = 5 s for a target that is neither the old one nor empty.
  for (int attempt = 0; attempt < 100 && (target() == first || target().empty()); ++attempt) {
    usleep(50000);
  }
  ASSERT_NE(target(), first);
  SimClient client(Transport::VisaSerial, link);
  client.Send("*IDN?");
  const std::optional<std::string> reply = client.ReadText();
  // Only the arrival of a reply matters: the replaced terminal serves commands again.
  EXPECT_TRUE(reply);
  EXPECT_EQ(Finish(program, SIGTERM), 0);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(SimProgramTest, RefusesBadOptionsAndExplainsItselfOnHelp) {
  // In order: no endpoint, a missing value, two endpoints at once, an unknown framing, a refused
  // sample count, an unknown option and an unknown fault.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--usb"},
      {"--usb", "/tmp/a.sock", "--serial", "/tmp/b"},
      {"--serial", "/tmp/b", "--framing", "odd"},
      {"--usb", "/tmp/a.sock", "--points", "700"},
      {"--usb", "/tmp/a.sock", "--colour", "red"},
      {"--usb", "/tmp/a.sock", "--fault", "sometimes"},
  };
  for (const std::vector<std::string>& arguments : bad) {
    Program program = Start(arguments);
    // Signal 0 sends nothing, so the program has to end by itself, and with 2. A failed start
    // would give 127.
    EXPECT_EQ(Finish(program, 0), 2) << arguments.size();
  }
  Program help = Start({"--help"});
  // Must come before Finish, which closes the pipe. Draining it first also keeps the program from
  // blocking on a full pipe.
  const std::string text = AllOutput(help);
  EXPECT_EQ(Finish(help, 0), 0);
  EXPECT_NE(text.find("VARNELIGHT_VISA_RESOURCES=\"USB0::0x5345::0x4400::QX4400SIM::INSTR="),
            std::string::npos);
  EXPECT_NE(text.find("--framing"), std::string::npos);
}

}  // namespace
