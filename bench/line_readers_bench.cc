// Throughput of the two line readers on a large generated DIR file.
//
//   build/bench/line_readers_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "common/files/text_input.h"
#include "common/text/short_string.h"

namespace {

// A DIR file of about 40 MB: entries, continuation and uploader lines,
// removed when the benchmark ends.
struct GeneratedDirFile {
  std::string path = "/tmp/line_readers_bench_" + std::to_string(::getpid()) + ".dir";
  GeneratedDirFile() {
    std::ofstream out(path, std::ios::binary);
    for (long i = 0; i < 400000; ++i) {
      char entry[128];
      std::snprintf(entry, sizeof entry,
                    "FILE%04ld.ZIP %9ld  03-%02ld-96  A file of the board, number %ld\r\n",
                    i % 10000, (i * 7919) % 2000000, i % 28 + 1, i);
      out << entry;
      out << "                               | a continuation line of the description\r\n";
      if (i % 10 == 0) out << "                                 Uploaded by: Some Caller\r\n";
    }
  }
  ~GeneratedDirFile() { std::remove(path.c_str()); }
};

const std::string& DirFilePath() {
  static const GeneratedDirFile file;
  return file.path;
}

// Reads the whole file with one of the two readers, each iteration.
template <bool (TextInput::*AtEnd)(), void (TextInput::*Read)(ShortString&)>
void BM_Reader(benchmark::State& state) {
  const std::string& path = DirFilePath();
  int64_t bytes = 0;
  for (auto _ : state) {
    TextInput in;
    in.Open(path);
    ShortString line;
    while (!(in.*AtEnd)()) {
      (in.*Read)(line);
      bytes += line.length() + 2;
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Reader<&TextInput::AtEndOfText, &TextInput::ReadTextLine>)
    ->Name("ReadTextLine")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reader<&TextInput::AtEof, &TextInput::ReadLine>)
    ->Name("ReadLine")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
