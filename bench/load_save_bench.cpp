// Opening and saving a program of the largest size the stores allow, against copying the same
// files with cp and sync.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

#include "data/io_obj.h"
#include "data/record_defaults.h"
#include "data/record_file.h"

namespace fs = std::filesystem;
using namespace tabloria;

namespace {

// Holds the shared fixture on disk: the constructor fills and saves a program, and the destructor
// deletes its folder. The process id in the folder name keeps concurrent runs apart.
struct MaxProgram {
  fs::path home;
  Folders folders;
  size_t bytes = 0;

  MaxProgram() {
    home = fs::temp_directory_path() / ("tabloria-bench-" + std::to_string(::getpid()));
    fs::remove_all(home);
    folders = Folders::Under(home);
    TIOObj io(folders);
    io.LoadAll();
    // Numbers start at 1, and group i refers to lesson i, so group 7 belongs to lesson 7 and each
    // reference has its record.
    for (int i = 1; i <= kMaxRecords; ++i) {
      LessonType l;
      InitRecord(l);
      l.No = l.RecNo = i;
      l.Lesson.set("DERS " + std::to_string(i));
      l.Wl = 2;
      io.Lessons.items.push_back(l);
      CommonType g;
      InitRecord(g);
      g.No = g.RecNo = i;
      g.Lesson = i;
      io.Groups.items.push_back(g);
    }
    for (int i = 1; i <= kMaxStudents; ++i) {
      StudentType s;
      InitRecord(s);
      s.No = s.RecNo = i;
      s.Student.set("ÖĞRENCİ " + std::to_string(i));
      io.Students.items.push_back(s);
    }
    io.SaveAll();
    // Counted only after SaveAll has written the files; both benchmarks derive their throughput
    // from this total.
    for (const auto& e : fs::recursive_directory_iterator(home)) {
      if (e.is_regular_file()) bytes += e.file_size();
    }
  }
  ~MaxProgram() { fs::remove_all(home); }
};

// Built on the first call and kept until exit, so repeated calls of the benchmarks don't write the
// program again.
MaxProgram& Program() {
  static MaxProgram p;
  return p;
}

// A high-water mark that never falls, in KiB on Linux. Growth measured from it shows only what
// exceeds the earlier peak, including that of building the program.
long PeakRssKiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_LoadAllSaveAll(benchmark::State& state) {
  MaxProgram& p = Program();
  const long rss_before = PeakRssKiB();
  for (auto _ : state) {
    // A new object each time, so no iteration loads on top of the previous one's records.
    TIOObj io(p.folders);
    io.LoadAll();
    io.SaveAll();
    benchmark::DoNotOptimize(io.Lessons.items.data());
  }
  state.counters["data_MiB"] = static_cast<double>(p.bytes) / (1 << 20);
  state.counters["peak_rss_MiB"] = static_cast<double>(PeakRssKiB()) / 1024;
  state.counters["rss_growth_MiB"] = static_cast<double>(PeakRssKiB() - rss_before) / 1024;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.bytes));
}

void BM_CopyWithCpAndSync(benchmark::State& state) {
  MaxProgram& p = Program();
  const fs::path copy = p.home.string() + "-copy";
  const std::string cmd = "cp -r '" + p.home.string() + "' '" + copy.string() + "' && sync";
  for (auto _ : state) {
    state.PauseTiming();
    // Removed untimed before each copy, since cp -r into an existing folder would nest the source
    // inside it.
    fs::remove_all(copy);
    state.ResumeTiming();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("cp failed");
  }
  fs::remove_all(copy);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.bytes));
}

}  // namespace

BENCHMARK(BM_LoadAllSaveAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_CopyWithCpAndSync)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
