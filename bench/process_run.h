// Runs a program as a whole process, as a user starts it, and measures it: wall time, processor
// time and peak memory of the child. For benchmarks that compare a command with its floor.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ProcessTimes {
  double wall_ms = 0;
  double cpu_ms = 0;
  double peak_mib = 0;
};

// Runs args[0] with args, its output thrown away; throws when it cannot start or does not end
// with status 0.
inline ProcessTimes RunProcess(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return {std::chrono::duration<double, std::milli>(end - start).count(),
          ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Medians of interleaved runs of a command and its floor.
struct Pairs {
  std::vector<double> wall, cpu, peak, floor_wall, floor_cpu, floor_peak;

  void Add(const ProcessTimes& command, const ProcessTimes& floor) {
    wall.push_back(command.wall_ms);
    cpu.push_back(command.cpu_ms);
    peak.push_back(command.peak_mib);
    floor_wall.push_back(floor.wall_ms);
    floor_cpu.push_back(floor.cpu_ms);
    floor_peak.push_back(floor.peak_mib);
  }

  // The medians as counters named after the two programs, and the command's ratios to its floor.
  void Report(benchmark::State& state, const std::string& command, const std::string& floor) const {
    state.counters[command + "_ms"] = Median(wall);
    state.counters[floor + "_ms"] = Median(floor_wall);
    state.counters["ratio_wall"] = Median(wall) / Median(floor_wall);
    state.counters["ratio_cpu"] = Median(cpu) / Median(floor_cpu);
    state.counters[command + "_MiB"] = Median(peak);
    state.counters[floor + "_MiB"] = Median(floor_peak);
    state.counters["ratio_memory"] = Median(peak) / Median(floor_peak);
  }
};

// Runs the command and its floor in turns, once each per iteration.
inline Pairs RunInTurns(benchmark::State& state, const std::vector<std::string>& command,
                        const std::vector<std::string>& floor) {
  Pairs pairs;
  for (auto _ : state) {
    const ProcessTimes ours = RunProcess(command);
    pairs.Add(ours, RunProcess(floor));
  }
  return pairs;
}

}  // namespace bench
