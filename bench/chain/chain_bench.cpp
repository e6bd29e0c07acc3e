// The steel-beam chain of demo beam 1.11 as the user starts it: kavo1
// headless from its batch list (scripts/demo/compute-1.11.script, printing
// on), which starts kavo2; kavo2 starts kavo3, kavo3 the text output
// program, which writes the position's PDF. Each run on a fresh demo
// installation (made while the clock is stopped), timed from the start of
// kavo1 until the last process of the chain has ended (goal: under 150 ms
// on a quiet machine).
//
// The bench makes itself the subreaper of the chain, so that every program
// of it is reaped here however it was started: the counters give, per
// program, the time from the end of the one before to its own end (the
// programs follow one another; each starts the next just before it ends)
// and its CPU time (user and system).
#include <benchmark/benchmark.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path source_dir = QUENDRA_SOURCE_DIR;
const fs::path bin_dir = QUENDRA_BIN_DIR;
const char* const chain_programs[] = {"kavo1", "kavo2", "kavo3", "Textavo32"};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// Runs a command in a folder and waits for it; its exit status.
int run(const fs::path& folder, const std::vector<std::string>& argv) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One process of the chain as it ended.
struct Ended {
  std::string name;
  Clock::time_point at;
  double cpu_ms = 0;
  bool ok = false;
};

// Reaps every process of the chain (children and, as subreaper, the
// orphaned grandchildren) until none is left.
std::vector<Ended> reap_chain() {
  std::vector<Ended> ended;
  for (;;) {
    siginfo_t info{};
    if (::waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) != 0) {
      if (errno == EINTR) continue;
      break;  // ECHILD: the chain is over
    }
    Ended e;
    e.at = Clock::now();
    std::ifstream comm("/proc/" + std::to_string(info.si_pid) + "/comm");
    std::getline(comm, e.name);
    int status = 0;
    rusage usage{};
    if (::wait4(info.si_pid, &status, 0, &usage) != info.si_pid) continue;
    e.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
    e.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ended.push_back(e);
  }
  return ended;
}

void Chain_demo_beam_1_11(benchmark::State& state) {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  char folder_template[] = "/tmp/chain_bench.XXXXXX";
  if (::mkdtemp(folder_template) == nullptr) {
    state.SkipWithError("no work folder");
    return;
  }
  const fs::path work = folder_template;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("XDG_CONFIG_HOME", (work / "config").c_str(), 1);
  fs::create_directories(work / "config");
  const std::string script = (source_dir / "scripts" / "demo" / "compute-1.11.script").string();
  std::map<std::string, double> part_ms, cpu_ms;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path installation = work / ("demo" + std::to_string(runs));
    fs::remove_all(installation);
    if (run(work, {(bin_dir / "mkdemo").string(), (source_dir / "data" / "demo").string(), installation.string()}) !=
        0) {
      state.SkipWithError("mkdemo failed");
      break;
    }
    ::setenv("QUENDRA_DRIVE_C", (installation / "C").c_str(), 1);
    const fs::path program_dir = installation / "C" / "QUENDRA" / "P1W";
    for (const char* program : chain_programs)
      fs::copy_file(bin_dir / program, program_dir / program, fs::copy_options::overwrite_existing);
    const fs::path pdf = installation / "C" / "QUENDRA" / "W1" / "D1" / "PDF" / "1.11.pdf";
    fs::remove(pdf);
    state.ResumeTiming();

    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(program_dir.c_str()) != 0) ::_exit(127);
      ::execl("./kavo1", "./kavo1", "--script", script.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const std::vector<Ended> ended = reap_chain();

    state.PauseTiming();
    bool ok = pid > 0 && ended.size() == std::size(chain_programs) && fs::exists(pdf) && fs::file_size(pdf) > 0;
    Clock::time_point before = start;
    for (const Ended& e : ended) {
      ok = ok && e.ok;
      part_ms[e.name] += ms(e.at - before);
      cpu_ms[e.name] += e.cpu_ms;
      before = e.at;
    }
    fs::remove_all(installation);
    ++runs;
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the chain did not end with the PDF of 1.11");
      break;
    }
  }
  for (const auto& [name, total] : part_ms) state.counters[name + "_ms"] = total / std::max(runs, 1);
  double cpu = 0;
  for (const auto& [name, total] : cpu_ms) {
    state.counters[name + "_cpu_ms"] = total / std::max(runs, 1);
    cpu += total;
  }
  state.counters["cpu_ms"] = cpu / std::max(runs, 1);
  fs::remove_all(work);
}
BENCHMARK(Chain_demo_beam_1_11)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
