// Throughput of the two line readers on a large generated DIR file.
//
//   build/bench/line_readers_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "common/short_string.h"
#include "common/text_input.h"

namespace {

// A DIR file of about 40 MB: entries, continuation and uploader lines.
const std::string& DirFilePath() {
  static const std::string path = [] {
    std::string name = "/tmp/line_readers_bench_" + std::to_string(::getpid()) + ".dir";
    std::ofstream out(name, std::ios::binary);
    for (int i = 0; i < 400000; ++i) {
      char entry[128];
      // The size in 64 bits: i * 7919 passes the int range at i = 271183,
      // and that overflow let the compiler make the loop endless, writing
      // until the disk was full.
      int size = static_cast<int>(int64_t{i} * 7919 % 2000000);
      std::snprintf(entry, sizeof entry, "FILE%04d.ZIP %9d  03-%02d-96  A file of the board, number %d\r\n",
                    i % 10000, size, i % 28 + 1, i);
      out << entry;
      out << "                               | a continuation line of the description\r\n";
      if (i % 10 == 0) out << "                                 Uploaded by: Some Caller\r\n";
    }
    std::atexit([] { std::remove(DirFilePath().c_str()); });
    return name;
  }();
  return path;
}

void BM_ReadTextLine(benchmark::State& state) {
  const std::string& path = DirFilePath();
  int64_t bytes = 0;
  for (auto _ : state) {
    TextInput in;
    in.Open(path);
    ShortString line;
    while (!in.AtEndOfText()) {
      in.ReadTextLine(line);
      bytes += line.length() + 2;
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadTextLine)->Unit(benchmark::kMillisecond);

void BM_ReadLine(benchmark::State& state) {
  const std::string& path = DirFilePath();
  int64_t bytes = 0;
  for (auto _ : state) {
    TextInput in;
    in.Open(path);
    ShortString line;
    while (!in.AtEof()) {
      in.ReadLine(line);
      bytes += line.length() + 2;
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
