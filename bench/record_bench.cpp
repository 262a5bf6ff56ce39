// What --record adds to a key: the event written to the recording at once
// (a write to a file, as main does it) and kept in memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/input_record.h"
#include "platform/keys.h"

namespace {
int recordFd = -1;

void writeRecord(std::string_view text) { (void)!write(recordFd, text.data(), text.size()); }

void recordingAKey(benchmark::State& bench) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sw-record-bench-XXXXXX").string();
  std::string folder = mkdtemp(pattern.data());
  recordFd = open((folder + "/session.swr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  startInputRecord(writeRecord);
  int64_t micros = 0;
  for (auto _ : bench) {
    micros += 40000;  // a key every 40 ms: each with its at line
    recordWaitPoint(micros);
    recordKeyQueued(keyRight);  // the pump after the wait
    recordShiftRead(false);     // the editor's pass
  }
  resetInputRecord();
  close(recordFd);
  std::filesystem::remove_all(folder);
}
BENCHMARK(recordingAKey)->Unit(benchmark::kMicrosecond);
}  // namespace
