// Start-up failures of the real executables: they must end with the stated
// message and status before any window exists, so no display is needed.

#include <gtest/gtest.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/context.hpp"

extern char** environ;

namespace matwise {
namespace {

// `status` stays -1 when the pipe cannot be made or the spawn fails; otherwise it holds the exit
// code, or 128 plus the signal number.
struct ProcessResult {
  int status = -1;
  std::string err;
};

// Runs a program with exactly `env`; stderr is captured, stdout discarded.
ProcessResult run_process(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stderr becomes the pipe's write end and its stdout goes to /dev/null, so only
  // error output is captured.
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = 0;
  // `posix_spawn` does not search PATH, so `args[0]` must be a path, and the child gets only
  // `env`, with no inherited PATH or DISPLAY.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its own write end first; otherwise it would still hold a writer and the read
  // loop below would never see end-of-file.
  close(pipe_fds[1]);
  ProcessResult result;
  char buf[512];
  // Output is drained before `waitpid`, so a child that fills the pipe buffer cannot block forever
  // waiting for a reader.
  for (ssize_t n; (n = read(pipe_fds[0], buf, sizeof buf)) > 0;) result.err.append(buf, static_cast<std::size_t>(n));
  close(pipe_fds[0]);
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by SIGSEGV (11) reports 139, so a crash can never pass as the expected exit
  // status.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

TEST(StartupTest, FatalPathsEndWithStatus101AndOneLine) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
    const char* message;
  };
  // No DISPLAY or WAYLAND_DISPLAY anywhere: a passing context must not open a window here.
  const Case cases[] = {
      {"shell URL with another scheme", {"MATWISE_SHELL_URL=ftp://127.0.0.1/"},
       "creating the generated context failed"},
      {"shell URL without a scheme", {"MATWISE_SHELL_URL=127.0.0.1:8080"}, "creating the generated context failed"},
      {"update endpoint over plain http", {"MATWISE_UPDATE_URL=http://files.example/prod/latest.json"},
       "is not an https:// address"},
      {"update endpoint without a public key", {"MATWISE_UPDATE_URL=https://files.example/prod/latest.json"},
       "no update public key"},
      {"no display", {}, "running the application failed"},
  };
  for (const Case& c : cases) {
    const ProcessResult r = run_process({MATWISE_EXECUTABLE}, c.env);
    EXPECT_EQ(r.status, 101) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    // The only newline must be the last character. With empty stderr, `size() - 1` wraps to npos
    // and `find` also returns npos, so this check passes, but the message check above fails.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": one line expected: " << r.err;
  }
}

// The lambda reads the stack size of the thread it actually runs on through glibc's
// `pthread_getattr_np`. The last check requires that an exception thrown inside reaches the caller
// with its type intact.
TEST(StartupTest, ContextWorkRunsOnAnEightMebibyteStack) {
  std::size_t stack = 0;
  ASSERT_TRUE(run_on_large_stack([&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
  }));
  EXPECT_GE(stack, kContextStackSize);
  EXPECT_THROW(run_on_large_stack([] { throw std::runtime_error("bad setting"); }), std::runtime_error);
}

TEST(StartupTest, GeneratorRefusesAClientThatWasNotBuilt) {
  // The folder name carries the process id so parallel test runs do not share it, and "dist" is
  // created empty, so the tool finds no built client in it.
  const auto dir = std::filesystem::temp_directory_path() / ("matwise-embed-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "dist");
  const ProcessResult r = run_process({MATWISE_EMBED_TOOL, "--dist", (dir / "dist").string(), "--app", (dir / "app").string(),
                     "--out-cpp", (dir / "out.cpp").string(), "--out-blob", (dir / "out.br").string()},
                    {});
  // The folder is removed before the expectations, so it is cleaned up even when one of them
  // fails.
  std::filesystem::remove_all(dir);
  // The generator ends with status 1, unlike the shell's 101 above, and its one message names both
  // the absent file and the build command.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("index.html is missing"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("npm run build"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace matwise
